#include "core/trick_loop.h"
#include "core/hand_log.h"

#include <array>
#include <string>

#include "base/errors.h"
#include "base/game_state.h"
#include "base/observer.h"
#include "base/platform.h"
#include "base/scoped_flag.h"
#include "base/timings.h"
#include "core/expert_robots.h"
#include "core/last_trick.h"
#include "core/play_card.h"
#include "core/robots.h"
#include "core/scoring.h"
#include "forms/forms.h"
#include "table/move_cards_out.h"

namespace larkspur {

namespace {

void PlayHumanCard() {
  // The turn flags belong to the turn: a hand abandoned while the human is to play must not
  // leave the next deal open to card clicks.
  ScopedFlag played(game.HumanHasPlayed, kNo, kNo);
  ScopedFlag mayPlay(game.HumanMayPlay, kYes, kNo);
  // A hint belongs to the turn it was asked in.
  ScopedFlag hinted(FrmMain.HintCard, int16_t{0}, int16_t{0});
  ScopedFlag note(FrmMain.LblNote.Visible, false, false);
  ShowPlayPrompt();
  while (!IsYes(game.HumanHasPlayed)) platform().ProcessEvents(kNoDeadline);
}

void PlayRobotCard(int position, int16_t seat) {
  if (HandLevel(seat) == RobotLevel::Expert && PlayExpertCard(seat, static_cast<int16_t>(position))) return;
  switch (position) {
    case 1: PlayFirstCard(seat); break;
    case 2: PlaySecondCard(seat); break;
    case 3: PlayThirdCard(seat); break;
    default: PlayFourthCard(seat); break;
  }
}

int16_t CardAt(int position) {
  switch (position) {
    case 1: return game.FirstCard;
    case 2: return game.SecondCard;
    case 3: return game.ThirdCard;
    default: return game.FourthCard;
  }
}

Label& TrickCountLabel(int16_t seat) {
  switch (seat) {
    case kPlayer: return FrmMain.LblPTricks;
    case kWest: return FrmMain.LblWTricks;
    case kNorth: return FrmMain.LblNTricks;
    default: return FrmMain.LblETricks;
  }
}

// The position (1..4) holding the highest card of the suit's block, 0 if none.
int HighestOfSuit(const std::array<int16_t, 5>& cards, int16_t suit) {
  if (suit < kDiamonds || suit > kSpades) return 0;
  const int low = (suit - kDiamonds) * 13 + 1, high = low + 12;
  int best = 0;
  for (int pos = 1; pos <= 4; ++pos)
    if (cards[pos] >= low && cards[pos] <= high && (best == 0 || cards[pos] > cards[best])) best = pos;
  return best;
}

// At the relaxed pace the finished trick stays on the table, its winner told, until the player
// presses a key or clicks (the event handler lets go of it).
void HoldFinishedTrick() {
  if (timing::pace != timing::Pace::Relaxed) return;
  Label& note = FrmMain.LblNote;
  note.Caption = kGoOnLine;
  ScopedFlag shown(note.Visible, true, false);
  ScopedFlag held(timing::trickHeld, true, false);
  while (timing::trickHeld) platform().ProcessEvents(kNoDeadline);
}

}  // namespace

void NextTrick(int16_t leader) { PlayTrick(leader); }

void PlayTrick(int16_t leader) {
  FrmMainForm& f = FrmMain;
  ++game.TrickCount;
  f.LblInfo.Visible = true;

  for (int position = 1; position <= 4; ++position) {
    const int16_t seat = static_cast<int16_t>((leader + position - 1) % 4);
    if (seat == kPlayer) PlayHumanCard();
    else PlayRobotCard(position, seat);
    game.PlayOrder.at(static_cast<size_t>(position)) = seat;
    NoteCardPlayed(seat, CardAt(position));
    LogCard(seat, CardAt(position));
    if (observer) observer->CardPlayed(static_cast<int16_t>(position), seat);
  }

  f.LstCardsPlayed.AddItem(kTrickSeparator);
  GetTrickWinner();
  RecordLastTrick();
  const int16_t winner = game.TrickWinner;
  int16_t& won = game.TricksWon.at(static_cast<size_t>(winner));
  ++won;
  TrickCountLabel(winner).Caption = std::to_string(won);
  f.LblInfo.Visible = true;
  SetCaption(f.LblInfo, SeatName(winner), " won this trick and will now lead a card");
  game.Leader = winner;

  f.LblPNMade.Caption = std::to_string(game.TricksWon[0] + game.TricksWon[2]);
  f.LblWEMade.Caption = std::to_string(game.TricksWon[1] + game.TricksWon[3]);

  ThinkAheadToLead(winner);  // while the trick is held and swept
  HoldFinishedTrick();
  JustMoveCardsOut(game.TrickWinner);
  if (observer) observer->TrickDone();

  if (game.TrickCount < 13) NextTrick(game.Leader);
  else ScoreHand();
}

void GetTrickWinner() {
  const std::array<int16_t, 5> cards = {0, game.FirstCard, game.SecondCard, game.ThirdCard, game.FourthCard};
  int position = HighestOfSuit(cards, game.Trumps);
  if (position == 0) position = HighestOfSuit(cards, game.StartSuit);
  if (position != 0) game.TrickWinner = game.PlayOrder[position];
}

}  // namespace larkspur
