/*
 * Derives the last won trick from game.Trick, the record of the hand's plays, and turns it into
 * words and the window's model. Only the trick's starting index, WonAt, is stored; LastTrick
 * rebuilds cards, seats and winner on each call. Recording and clearing both refresh the window if
 * it is open.
 */
#include "core/last_trick.h"

#include "base/game_state.h"
#include "base/text_encoding.h"
#include "core/trick_rules.h"
#include "forms/last_trick_form.h"

namespace larkspur {

namespace {

// An open window shows the trick that is last now, not the one it was opened on.
void FollowInOpenWindow() {
  if (frmLastTrick.Visible) FillLastTrickForm();
}

}  // namespace

void RecordLastTrick() {
  TrickRecord& r = game.Trick;
  // Start must still mark the won trick's first card here. If InTrick() is zero, WonAt keeps the
  // earlier trick.
  if (r.InTrick() > 0) r.WonAt = r.Start;
  FollowInOpenWindow();
}

void ClearLastTrick() {
  // This discards all the hand's plays, so LogHandScored must have copied them before.
  game.Trick = TrickRecord{};
  FollowInOpenWindow();
}

LastTrickRecord LastTrick() {
  const TrickRecord& r = game.Trick;
  LastTrickRecord t;
  if (r.WonAt < 0) return t;
  t.Played = true;
  for (size_t position = 1; position <= 4; ++position) {
    // Positions count from 1, plays from 0: with WonAt 8, positions 1 to 4 read plays 8 to 11.
    const size_t at = static_cast<size_t>(r.WonAt) + position - 1;
    const PlayRec p = at < static_cast<size_t>(r.Count) ? r.Plays[at] : PlayRec{};
    t.Cards[position] = p.Card;
    t.Seats[position] = p.Seat;
  }
  const int16_t led = r.Plays[static_cast<size_t>(r.WonAt)].Suit;
  // A position of 0 means no winner, and Winner stays -1.
  if (const int w = WinningPosition(t.Cards, game.Trumps, led)) t.Winner = t.Seats[static_cast<size_t>(w)];
  return t;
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
  const LastTrickRecord t = LastTrick();
  LastTrickForm& f = frmLastTrick;
  f.HasTrick = t.Played;
  // The form outlives each trick, so old cards are cleared first.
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
