#include "ui/qt/view_sync.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "app/keyboard.h"

namespace larkspur {
namespace {
struct Entry {
  uint64_t id;
  std::function<void()> sync;  // empty once unregistered during a pass
};
std::vector<Entry> entries;
uint64_t nextId = 0;
int passes = 0;  // a sync may destroy a view, and with it a registration, mid-pass
}  // namespace

ViewSyncRegistration::ViewSyncRegistration(std::function<void()> sync) : id_(++nextId) {
  entries.push_back({id_, std::move(sync)});
}

ViewSyncRegistration::~ViewSyncRegistration() {
  auto it = std::find_if(entries.begin(), entries.end(), [this](const Entry& e) { return e.id == id_; });
  if (it == entries.end()) return;
  if (passes > 0) it->sync = nullptr;
  else entries.erase(it);
}

void SyncViews() {
  // Where the keyboard's focus lies follows the game first: the views follow it.
  UpdateKeyFocus();
  ++passes;
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].sync) entries[i].sync();
  if (--passes == 0) std::erase_if(entries, [](const Entry& e) { return !e.sync; });
}

int RegisteredViewSyncs() { return static_cast<int>(entries.size()); }

}  // namespace larkspur
