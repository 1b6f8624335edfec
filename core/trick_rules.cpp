/*
 * Answers questions about the trick in progress from the shared game state: which cards a seat
 * holds, may play or could win with. LowestHeldAbove does the searching for most of them, and the
 * Query functions wrap such checks in Trap, starting from kNo so that an early return means no.
 */
#include "core/trick_rules.h"

#include <algorithm>

#include "base/errors.h"
#include "core/bidding.h"

namespace larkspur {

int16_t LowestHeldAbove(int16_t seat, int16_t suit, int16_t value) {
  if (!IsSuit(suit)) return 0;
  // Only the suit's own block holds its cards, Two first; before SetItUp no card has a suit.
  const int16_t first = SuitBlockStart(suit);
  if (game.Cards[first].Suit != suit) return 0;
  const int end = first + 13;
  // Value v sits at offset v - 2, so v - 1 starts just above it: 10 starts at offset 9, the Jack.
  // The clamp makes 0 start at the Two and 14 search nothing.
  for (int i = first + std::clamp(value - 1, 0, 13); i < end; ++i)
    if (game.Cards[i].Place == seat) return static_cast<int16_t>(i);
  return 0;
}

bool HoldsSuit(int16_t seat, int16_t suit) { return LowestHeldAbove(seat, suit, 0) != 0; }

uint64_t LegalCards(int16_t seat, bool leading) {
  // A leader has no suit to follow, so kNoTrumps stands in for the suit led.
  return PlayableCards(HeldCards(seat), leading ? kNoTrumps : game.StartSuit());
}

bool IsLegalPlay(int16_t seat, int16_t card, bool leading) {
  // The range test must come first: it guards both the array index and the shift below.
  if (card < 1 || card > kDeckSize || game.Cards[card].Place != seat) return false;
  return (LegalCards(seat, leading) >> card) & 1;
}

int WinningPosition(const std::array<int16_t, 5>& cards, int16_t trumps, int16_t ledSuit) {
  auto highestOf = [&](int16_t suit) {
    const uint64_t block = SuitBits(suit);
    int best = 0;
    for (int pos = 1; pos <= 4; ++pos) {
      const int16_t c = cards[static_cast<size_t>(pos)];
      // Within one suit's block a higher index is a higher card, so indexes compare as ranks.
      if (c >= 1 && c <= kDeckSize && ((block >> c) & 1) && (best == 0 || c > cards[static_cast<size_t>(best)]))
        best = pos;
    }
    return best;
  };
  const int trump = highestOf(trumps);
  return trump != 0 ? trump : highestOf(ledSuit);
}

Flag HasStartSuitQuery(const int16_t& who) {
  Flag answer = kNo;
  Trap("HasStartSuitQuery", [&] {
    if (HoldsSuit(who, game.StartSuit())) {
      answer = kYes;
      return;
    }
    game.PauseTime = game.NormalPause;
  });
  return answer;
}

Flag CardGoneQuery(const int16_t& value, const int16_t& suit) {
  Flag answer = kNo;
  Trap("CardGoneQuery", [&] {
    if (const int16_t i = CardIndex(value, suit)) answer = ToFlag(game.Cards[i].Place == kNoHand);
  });
  return answer;
}

Flag BeatStartCardQuery(const int16_t& who) {
  Flag answer = kNo;
  Trap("BeatStartCardQuery", [&] {
    // Asked through the query, not HoldsSuit, so a seat out of the suit also resets PauseTime.
    if (IsYes(HasStartSuitQuery(who))) {
      const int16_t led = game.Cards.at(static_cast<size_t>(game.FirstCard())).Value;
      answer = ToFlag(LowestHeldAbove(who, game.StartSuit(), led) != 0);
      return;
    }
    // Out of the suit led, and that suit is trumps, so nothing is left to beat it with.
    if (game.StartSuit() == game.Trumps) return;
    answer = ToFlag(HoldsSuit(who, game.Trumps));
  });
  return answer;
}

int16_t LowestCardSuit(const int16_t& suit, const int16_t& seat) {
  int16_t card = 0;
  Trap("LowestCardSuit", [&] { card = LowestHeldAbove(seat, suit, 0); });
  return card;
}

int16_t MostSuitCards(const int16_t& who) {
  int16_t suit = 0;
  Trap("MostSuitCards", [&] {
    // Must run before the counts are read.
    SuitTotals(who);
    const int16_t d = game.SuitCountOf(kDiamonds);
    const int16_t c = game.SuitCountOf(kClubs);
    const int16_t h = game.SuitCountOf(kHearts);
    const int16_t s = game.SuitCountOf(kSpades);
    // With 4 diamonds, 4 spades, 3 clubs and 2 hearts this picks Diamonds; Spades must be strictly
    // longest.
    if (d >= c && d >= h && d >= s) suit = kDiamonds;
    else if (c >= d && c >= h && c >= s) suit = kClubs;
    else if (h >= d && h >= c && h >= s) suit = kHearts;
    else suit = kSpades;
  });
  return suit;
}

}  // namespace larkspur
