// Placeholder bodies so the program links; the game-flow engineer replaces this file.
#include "core/game_state.h"
#include "ui/forms.h"
#include "ui/handlers.h"
namespace larkspur {
void LblBids_Click(int16_t index) {
  game.Bids[0] = index;
  FrmMain.FramBids.Visible = false;
}
}  // namespace larkspur
