#include "core/hand_review.h"

namespace larkspur {

// Not analysed yet: the solver's side of the review comes next.
HandAnalysis AnalyseHand(const LoggedHand&, const std::function<bool(const HandAnalysis&)>&) { return {}; }

BackgroundAnalysis::~BackgroundAnalysis() { Stop(); }

void BackgroundAnalysis::Start(const LoggedHand&, std::function<void()>) { Stop(); }

void BackgroundAnalysis::Stop() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  stop_ = false;
  running_ = false;
}

HandAnalysis BackgroundAnalysis::Snapshot() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return result_;
}

}  // namespace larkspur
