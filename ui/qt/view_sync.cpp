#include "ui/qt/view_sync.h"

#include <vector>

namespace larkspur {
namespace {
std::vector<std::function<void()>>& Syncs() {
  static std::vector<std::function<void()>> syncs;
  return syncs;
}
}  // namespace
void RegisterViewSync(std::function<void()> sync) { Syncs().push_back(std::move(sync)); }
void SyncViews() {
  for (auto& s : Syncs()) s();
}
}  // namespace larkspur
