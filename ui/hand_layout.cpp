/*
 * Sets picture and position for the cards of one seat, each seat passing its own row or column to
 * a shared routine that walks the deck in card-number order.
 */
#include "ui/hand_layout.h"

#include "core/game_state.h"
#include "ui/forms.h"

namespace larkspur {

namespace {
struct Layout {
  int16_t seat;
  int16_t picture;  // 0: the card's own face
  bool rowAlongLeft;
  double fixed;
  double first;
  double step;
};

void LayOut(const Layout& l) {
  double p = l.first;
  for (int16_t i = 1; i <= kDeckSize; ++i) {
    if (game.Cards[i].Place != l.seat) continue;
    PictureBox& c = FrmMain.Cds[i];
    SetPicture(c, l.picture ? l.picture : i);
    if (l.rowAlongLeft) {
      c.Top = l.fixed;
      c.Left = p;
    } else {
      c.Top = p;
      c.Left = l.fixed;
    }
    // Advances only for cards of this seat, so no gaps appear: player cards 5 and 9 alone would
    // get Left 2280 and 2680.
    p += l.step;
  }
}
}  // namespace

void DisplayPlayerHand() { LayOut({kPlayer, 0, true, 6600, 2280, 400}); }
void DisplayWestHand() { LayOut({kWest, pic::kBackSideways, false, 1300, 2700, 175}); }
void DisplayNorthHand() { LayOut({kNorth, pic::kBack, true, 1080, 3840, 175}); }
void DisplayEastHand() { LayOut({kEast, pic::kBackSideways, false, 8550, 2700, 175}); }

}  // namespace larkspur
