#include "core/play_card.h"

#include "base/errors.h"
#include "base/game_state.h"
#include "base/scoped_flag.h"
#include "base/timings.h"
#include "core/expert_robots.h"
#include "core/trick_rules.h"
#include "forms/forms.h"
#include "table/table.h"

namespace larkspur {

namespace {

// True from the moment a clicked card is taken until its click handler has finished: the
// card sound's wait hands events on, and a second click arriving then must not take a
// second card. After the handler, HumanHasPlayed (cleared by the trick loop with
// HumanMayPlay) says the same.
bool clickTaking = false;

bool IsCardIndex(int16_t index) { return index >= 1 && index <= kDeckSize; }

bool CardTakenThisTurn() { return clickTaking || IsYes(game.HumanHasPlayed); }

}  // namespace

void RecordInTrick(int16_t position, int16_t card) {
  const int16_t suit = game.Cards.at(static_cast<size_t>(card)).Suit;
  switch (position) {
    case 1:
      game.FirstCard = card;
      game.StartSuit = suit;
      break;
    case 2:
      game.SecondCard = card;
      game.SecondSuit = suit;
      break;
    case 3:
      game.ThirdCard = card;
      game.ThirdSuit = suit;
      break;
    case 4:
      game.FourthCard = card;
      game.FourthSuit = suit;
      break;
    default: throw GameError(err::kSubscript, "Subscript out of range");
  }
}

void ShowPlayPrompt() {
  SetCaption(FrmMain.LblInfo, game.PlayerName, " please play a card.");
  FrmMain.LblInfo.Visible = true;
}

void BeginHumanTurn() {
  game.HumanHasPlayed = kNo;
  game.HumanMayPlay = kYes;
}

void PlayCard(int16_t seat, int16_t card) {
  Trap("PlayCard", [&] {
    ThinkAhead(seat, card);  // the next seat's card, while this one is shown
    PictureBox& image = FrmMain.Cds.at(static_cast<size_t>(card));
    CardRec& c = game.Cards.at(static_cast<size_t>(card));
    SetPicture(image, card);
    FlashInfo("Card being played is  ", c.CardName, timing::kFlash);
    if (seat >= kWest && seat <= kEast) {
      const TableSpot& spot = kPlayedCardSpots[static_cast<size_t>(seat)];
      image.Left = spot.Left;
      image.Top = spot.Top;
      PlayCardSound();
    }
    c.Place = kNoHand;
    FrmMain.LstCardsPlayed.AddItem(game.Names.at(static_cast<size_t>(seat)), " played ", c.CardName);
    game.PauseTime = game.NormalPause;
  });
}

void Cds_Click(int16_t index) {
  Trap("Cds_Click", [&] {
    if (!IsCardIndex(index)) return;
    CardRec& c = game.Cards[index];
    if (c.Place != kPlayer || !IsYes(game.HumanMayPlay) || !IsYes(game.GameOn) || CardTakenThisTurn()) return;

    // South plays after the leader and every seat between them, clockwise.
    switch (game.Leader) {
      case kPlayer:
        RecordInTrick(1, index);
        game.HumanHasPlayed = kYes;
        break;
      case kWest:
      case kNorth:
      case kEast:
        // The query also brings the pause back to normal when the human is void.
        HasStartSuitQuery(kPlayer);
        if (!IsLegalPlay(kPlayer, index, false)) {
          FlashInfo(game.PlayerName, " sorry, you must follow suit. Please try again", timing::kFlash);
          // the flash hides the line when it ends: the turn is still open, so ask again
          ShowPlayPrompt();
          return;
        }
        RecordInTrick(static_cast<int16_t>(5 - game.Leader), index);  // West led: fourth; East: second
        break;
      default: return;
    }

    ScopedFlag taking(clickTaking, true, false);
    ThinkAhead(kPlayer, index);
    FrmMain.HintCard = 0;  // a hint is answered by the card played, whichever it is
    FrmMain.LblNote.Visible = false;
    PictureBox& image = FrmMain.Cds[index];
    image.Left = kPlayedCardSpots[kPlayer].Left;
    image.Top = kPlayedCardSpots[kPlayer].Top;
    PlayCardSound();
    c.Place = kNoHand;
    FrmMain.LstCardsPlayed.AddItem(game.PlayerName, " played ", c.CardName);
    game.HumanHasPlayed = kYes;
  });
}

void Cds_MouseMove(int16_t index) {
  if (!IsCardIndex(index) || game.Cards[index].Place != kPlayer) return;
  PictureBox& image = FrmMain.Cds[index];
  if (IsYes(game.HumanMayPlay)) {
    image.MouseIcon = pic::kCursorPlay;
    image.ToolTipText = game.PlayerName + " left click the card you wish to play.";
  } else {
    image.MouseIcon = pic::kCursorWait;
    image.ToolTipText = game.PlayerName + " sorry, it is not your turn at the moment.";
  }
}

bool HumanCardTaken() { return CardTakenThisTurn(); }

void ResetCardTaking() { clickTaking = false; }

}  // namespace larkspur
