#pragma once
#include "base/events.h"

namespace larkspur {
// Calls the game's handler for one queued event, on the game's stack. Whoever runs the game
// installs it as the platform's event handler (Platform::SetEventHandler).
void DispatchEvent(const GameEvent& e);
}  // namespace larkspur
