#pragma once
// Hints, for the player who asks: under Play, "Show &Hints" offers "&Hint" (Ctrl+H), which
// shows the card the expert would play in the player's seat, raised in the hand, or at the
// bid the bid it would make, on a line of its own. Nothing is ever played or bid for the
// player, and no choice of the game's changes: the expert's own reasoning, on a copy of what
// the player's seat knows.

namespace larkspur {

// Offers the hint, or takes it away (and any hint shown), and ticks the entry.
void ChooseShowHints(bool on);
bool ShowHintsChosen();

// "&Hint": on the player's turn or bid, while hints are offered; nothing otherwise.
void MnuHint_Click();

}  // namespace larkspur
