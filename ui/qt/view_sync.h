#pragma once
// The Qt views bring their widgets up to date from the form models before every event pass.
#include <cstdint>
#include <functional>

namespace larkspur {

// Keeps a view's sync in every pass for as long as the registration lives; a view holds one
// as a member, so a view that is gone leaves nothing behind.
class ViewSyncRegistration {
 public:
  explicit ViewSyncRegistration(std::function<void()> sync);
  ~ViewSyncRegistration();
  ViewSyncRegistration(const ViewSyncRegistration&) = delete;
  ViewSyncRegistration& operator=(const ViewSyncRegistration&) = delete;

 private:
  uint64_t id_;
};

// Runs every registered sync, in the order they were registered.
void SyncViews();
// How many syncs are registered (for tests).
int RegisteredViewSyncs();

}  // namespace larkspur
