/*
 * Clears a finished trick from the table and sweeps it to the winner's side, then closes up the
 * hands. Pause and PlayCardSound both wait for game.PauseTime, so the sweep's own length is set
 * before them and NormalPause is put back at the end.
 */
#include "table/move_cards_out.h"

#include <array>

#include "base/errors.h"
#include "base/game_state.h"
#include "base/timings.h"
#include "forms/forms.h"
#include "table/hand_layout.h"
#include "table/table.h"

namespace larkspur {

namespace {

struct Sweep {
  double firstLeft, firstTop;
  double secondLeft, secondTop;
  std::array<PictureBox, 14> FrmMainForm::*markers;
};

// Indexed by the winner's seat number, so the entries must stay in seat order; the last member
// picks that seat's marker array on the form.
constexpr std::array<Sweep, 4> kSweeps = {{{5520, 5400, 5640, 6960, &FrmMainForm::ImgBackP},
                                           {3360, 3720, 1320, 3720, &FrmMainForm::ImgBackWest},
                                           {5520, 2040, 5520, 600, &FrmMainForm::ImgBackNorth},
                                           {8040, 3480, 10080, 3360, &FrmMainForm::ImgBackEast}}};

constexpr double kGatherLeft = 5160, kGatherTop = 3780;

}  // namespace

void JustMoveCardsOut(const int16_t& winner) {
  Trap("JustMoveCardsOut", [&] {
    FrmMainForm& f = FrmMain;
    const std::array<int16_t, 4> trick = {game.FirstCard(), game.SecondCard(), game.ThirdCard(), game.FourthCard()};
    // at() checks each card number here, before the unchecked indexing of Cds below.
    for (int16_t card : trick) SetPicture(f.Cds.at(static_cast<size_t>(card)), pic::kBackSideways);
    game.PauseTime = timing::kSweepStep;
    for (int16_t card : trick) {
      f.Cds[card].Left = kGatherLeft;
      f.Cds[card].Top = kGatherTop;
    }
    // DisplayAllHands rebuilds the hands from Place, so a card still marked as held would be laid
    // out again.
    for (int16_t card : trick) game.Cards.at(static_cast<size_t>(card)).Place = kNoHand;
    for (int k = 0; k < 3; ++k) f.Cds[trick[k]].Visible = false;

    // The fourth card stands for the whole trick on its way to the winner.
    PictureBox& pile = f.Cds[trick[3]];
    if (winner >= 0 && winner <= 3) {
      const Sweep& s = kSweeps[winner];
      pile.Left = s.firstLeft;
      pile.Top = s.firstTop;
      Pause();
      pile.Left = s.secondLeft;
      pile.Top = s.secondTop;
      PlayCardSound();
      // The count must already include this trick: a first trick won shows marker 1, and a count
      // of 0 throws.
      const int16_t count = game.TricksWon[winner];
      if (count < 1 || count > 13) throw GameError(err::kSubscript, "Subscript out of range");
      PictureBox& marker = (f.*s.markers)[count];
      marker.Visible = true;
      BringToFront(marker);
    }
    pile.Visible = false;

    DisplayAllHands();
    game.PauseTime = game.NormalPause;
  });
}

}  // namespace larkspur
