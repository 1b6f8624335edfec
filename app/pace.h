#pragma once
// The pace the player chooses under Play, Pace: Relaxed, Normal (the game's own timings, the
// default) or Fast. It applies at once, to the pause under way too.

#include <string>
#include <string_view>

#include "base/events.h"
#include "base/timings.h"

namespace larkspur {

// Sets the pace and ticks its entry. Leaving Relaxed lets go of a trick held on the table.
void ChoosePace(timing::Pace pace);
timing::Pace ChosenPace();

// The pace as the settings file keeps it: "relaxed", "normal", "fast"; anything else reads as
// Normal.
timing::Pace PaceFromSetting(std::string_view value);
std::string PaceSetting(timing::Pace pace);

// While a finished trick is held: a key or a press on the table lets go of it, and is spent
// (true). The keys that ask for the state of the game are answered as ever and hold it still.
bool GoOnIfHeld(const GameEvent& e);

}  // namespace larkspur
