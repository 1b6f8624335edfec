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

// Lays out the cards of `held` (bit i for card i), lowest index first.
void LayOut(const Layout& l, uint64_t held) {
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

}  // namespace

void DisplayPlayerHand() { LayOut(kPlayerLayout, HeldCards(kPlayer)); }
void DisplayWestHand() { LayOut(kWestLayout, HeldCards(kWest)); }
void DisplayNorthHand() { LayOut(kNorthLayout, HeldCards(kNorth)); }
void DisplayEastHand() { LayOut(kEastLayout, HeldCards(kEast)); }

void DisplayAllHands() {
  // One pass over the deck serves the four seats: the hands are laid out after every card
  // dealt and every trick.
  uint64_t held[4] = {};
  for (int16_t i = 1; i <= kDeckSize; ++i) {
    const int16_t place = game.Cards[static_cast<size_t>(i)].Place;
    if (place >= kPlayer && place <= kEast) held[place] |= uint64_t{1} << i;
  }
  LayOut(kWestLayout, held[kWest]);
  LayOut(kNorthLayout, held[kNorth]);
  LayOut(kPlayerLayout, held[kPlayer]);
  LayOut(kEastLayout, held[kEast]);
}

}  // namespace larkspur
