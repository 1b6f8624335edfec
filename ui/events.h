#pragma once
#include "core/events.h"

namespace larkspur {
// Calls the game's handler for one queued event, on the game's stack.
void DispatchEvent(const GameEvent& e);
}  // namespace larkspur
