#pragma once
// Whether the board scales to fit the window: the player's choice from the menu. The model
// only holds it (as the entry's tick); the view does the scaling.

namespace larkspur {

// Sets the choice and ticks its menu entry.
void ChooseFitTable(bool on);
bool FitTableChosen();

}  // namespace larkspur
