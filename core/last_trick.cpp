#include "core/last_trick.h"

#include "base/game_state.h"
#include "base/text_encoding.h"
#include "forms/last_trick_form.h"

namespace larkspur {

namespace {

int16_t TableCard(int position) {
  switch (position) {
    case 1: return game.FirstCard;
    case 2: return game.SecondCard;
    case 3: return game.ThirdCard;
    default: return game.FourthCard;
  }
}

// An open window shows the trick that is last now, not the one it was opened on.
void FollowInOpenWindow() {
  if (frmLastTrick.Visible) FillLastTrickForm();
}

}  // namespace

void RecordLastTrick() {
  LastTrickRecord& t = game.LastTrick;
  t.Played = true;
  for (int position = 1; position <= 4; ++position) {
    t.Cards.at(static_cast<size_t>(position)) = TableCard(position);
    t.Seats.at(static_cast<size_t>(position)) = game.PlayOrder.at(static_cast<size_t>(position));
  }
  t.Winner = game.TrickWinner;
  FollowInOpenWindow();
}

void ClearLastTrick() {
  game.LastTrick = LastTrickRecord{};
  FollowInOpenWindow();
}

std::string PlainCardName(int16_t card) {
  if (card < 1 || card > kDeckSize) return {};
  return Spoken(game.Cards[static_cast<size_t>(card)].CardName);
}

std::string LastTrickText(const LastTrickRecord& trick) {
  if (!trick.Played) return kNoTrickYet;
  std::string text;
  for (size_t position = 1; position <= 4; ++position) {
    if (position > 1) text += ", ";
    text += SeatName(trick.Seats[position]) + " played " + PlainCardName(trick.Cards[position]);
  }
  if (trick.Winner >= 0 && trick.Winner < 4) text += "; " + SeatName(trick.Winner) + " won the trick.";
  else text += ".";
  return text;
}

void FillLastTrickForm() {
  const LastTrickRecord& t = game.LastTrick;
  LastTrickForm& f = frmLastTrick;
  f.HasTrick = t.Played;
  f.CardBySeat = {};
  for (int16_t s = 0; s < 4; ++s) f.SeatNames[static_cast<size_t>(s)] = SeatName(s);
  f.Leader = t.Played ? t.Seats[1] : int16_t{-1};
  f.Winner = t.Played ? t.Winner : int16_t{-1};
  if (t.Played)
    for (size_t position = 1; position <= 4; ++position) {
      const int16_t seat = t.Seats[position];
      if (seat >= 0 && seat < 4) f.CardBySeat[static_cast<size_t>(seat)] = t.Cards[position];
    }
  f.WinnerLine = f.Winner >= 0 && f.Winner < 4 ? SeatName(f.Winner) + " won the trick." : std::string();
  f.Text = LastTrickText(t);
}

}  // namespace larkspur
