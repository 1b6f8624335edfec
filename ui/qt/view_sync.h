#pragma once
// The Qt views bring their widgets up to date from the form models before every event pass.
#include <functional>

namespace larkspur {
void RegisterViewSync(std::function<void()> sync);
// Runs every registered sync.
void SyncViews();
}  // namespace larkspur
