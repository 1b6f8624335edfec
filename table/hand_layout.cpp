#include "table/hand_layout.h"

#include <bit>
#include <cstdint>

#include "base/game_state.h"
#include "forms/forms.h"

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

constexpr Layout kPlayerLayout{kPlayer, 0, true, 6600, 2280, 400};
constexpr Layout kWestLayout{kWest, pic::kBackSideways, false, 1300, 2700, 175};
constexpr Layout kNorthLayout{kNorth, pic::kBack, true, 1080, 3840, 175};
constexpr Layout kEastLayout{kEast, pic::kBackSideways, false, 8550, 2700, 175};

// Lays out the cards of `held` (bit i for card i), lowest index first. The layout is a copy,
// so the stores into the pictures cannot change it and its fields stay in registers.
void LayOut(const Layout l, uint64_t held) {
  double p = l.first;
  for (; held != 0; held &= held - 1) {
    const auto i = static_cast<int16_t>(std::countr_zero(held));
    PictureBox& c = FrmMain.Cds[static_cast<size_t>(i)];
    SetPicture(c, l.picture ? l.picture : i);
    if (l.rowAlongLeft) {
      c.Top = l.fixed;
      c.Left = p;
    } else {
      c.Top = p;
      c.Left = l.fixed;
    }
    p += l.step;
  }
}

void LayOut(const Layout& l) { LayOut(l, HeldCards(l.seat)); }
}  // namespace

void DisplayPlayerHand() { LayOut(kPlayerLayout); }
void DisplayWestHand() { LayOut(kWestLayout); }
void DisplayNorthHand() { LayOut(kNorthLayout); }
void DisplayEastHand() { LayOut(kEastLayout); }

void DisplayAllHands() {
  // One look at each card's place serves the four seats.
  uint64_t held[4] = {};
  for (int16_t i = 1; i <= kDeckSize; ++i) {
    const auto place = static_cast<uint16_t>(game.Cards[i].Place);
    const uint64_t inHand = place <= kEast;  // no branch: where a card lies is anyone's guess
    held[place & 3] |= inHand << i;
  }
  LayOut(kWestLayout, held[kWest]);
  LayOut(kNorthLayout, held[kNorth]);
  LayOut(kPlayerLayout, held[kPlayer]);
  LayOut(kEastLayout, held[kEast]);
}

}  // namespace larkspur
