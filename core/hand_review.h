#pragma once
// The double-dummy review of a hand played: for each card, the tricks its side could still
// take with best play by all just before and just after it, so a card that cost a trick
// shows; and the hand's par, what each side could have taken from the deal.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "core/hand_log.h"
#include "expert/solver.h"

namespace larkspur {

struct CardAnalysis {
  // Tricks the side of the seat playing the card takes in the whole hand (tricks already won
  // counted) with best play by all from just before the card, and from just after it; -1
  // while not yet known.
  int8_t before = -1;
  int8_t after = -1;
  bool Known() const { return before >= 0 && after >= 0; }
  // The card gave away this many tricks against best play.
  int Cost() const { return Known() && after < before ? before - after : 0; }
  bool operator==(const CardAnalysis&) const = default;
};

struct HandAnalysis {
  std::array<CardAnalysis, 52> cards{};  // in the order played
  int cardsDone = 0;                     // cards analysed so far, from the first
  int8_t parNorthSouth = -1;             // North-South's tricks from the deal with best play
  bool Complete() const { return cardsDone == 52; }
  bool operator==(const HandAnalysis&) const = default;
};

// The analysis of a hand played out (52 cards); the same on every run. `keepGoing`, when
// given, is asked after each card with what is known so far; false stops the analysis there.
HandAnalysis AnalyseHand(const LoggedHand& hand, const std::function<bool(const HandAnalysis&)>& keepGoing = {});

// The cards as dealt, trumps, and the first leader to play: the position before the first card.
expert::Position DealtPosition(const LoggedHand& hand);

// The analysis of the hand's card `index` alone (0 the first card played), as AnalyseHand has
// it; not known (-1s) when the plays up to it are not a hand played by the rules.
CardAnalysis AnalyseCard(const LoggedHand& hand, size_t index);

// Without libdds our own search counts the long positions, one taking up to a minute: there a
// background analysis looks at a stop after each slice of this many of the search's nodes.
inline uint64_t reviewSliceNodes = 2'000'000;

// The analysis on a thread of its own, so the window never waits for it.
class BackgroundAnalysis {
 public:
  BackgroundAnalysis() = default;
  BackgroundAnalysis(const BackgroundAnalysis&) = delete;
  BackgroundAnalysis& operator=(const BackgroundAnalysis&) = delete;
  ~BackgroundAnalysis();

  // Starts on `hand`, stopping any analysis still running first. `onProgress` is called on the
  // analysis thread after each card and at the end (the window wakes its loop from there).
  void Start(const LoggedHand& hand, std::function<void()> onProgress = {});
  // Stops and waits for the thread; what was found so far stays.
  void Stop();
  // What is known so far.
  HandAnalysis Snapshot() const;
  bool Running() const { return running_; }
  // Stop has been asked and the thread has not ended yet.
  bool Stopping() const { return stop_; }

 private:
  mutable std::mutex mutex_;
  HandAnalysis result_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> running_{false};
  std::thread thread_;
};

}  // namespace larkspur
