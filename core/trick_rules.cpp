#include "core/trick_rules.h"

#include "core/bidding.h"
#include "core/errors.h"

namespace larkspur {

bool HoldsSuit(int16_t seat, int16_t suit) {
  for (int i = 1; i <= kDeckSize; ++i) {
    const CardRec& c = game.Cards[i];
    if (c.Place == seat && c.Suit == suit) return true;
  }
  return false;
}

bool IsLegalPlay(int16_t seat, int16_t card, bool leading) {
  if (card < 1 || card > kDeckSize) return false;
  const CardRec& c = game.Cards[card];
  if (c.Place != seat) return false;
  return leading || c.Suit == game.StartSuit || !HoldsSuit(seat, game.StartSuit);
}

Flag HasStartSuitQuery(const int16_t& who) {
  Flag answer = kNo;
  Trap("HasStartSuitQuery", [&] {
    if (HoldsSuit(who, game.StartSuit)) {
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
    for (int i = 1; i <= kDeckSize; ++i) {
      const CardRec& c = game.Cards[i];
      if (c.Suit == suit && c.Value == value) {
        answer = ToFlag(c.Place == kNoHand);
        return;
      }
    }
  });
  return answer;
}

Flag BeatStartCardQuery(const int16_t& who) {
  Flag answer = kNo;
  Trap("BeatStartCardQuery", [&] {
    if (IsYes(HasStartSuitQuery(who))) {
      const int16_t led = game.Cards.at(static_cast<size_t>(game.FirstCard)).Value;
      for (int i = 1; i <= kDeckSize; ++i) {
        const CardRec& c = game.Cards[i];
        if (c.Place == who && c.Suit == game.StartSuit && c.Value > led) {
          answer = kYes;
          return;
        }
      }
      return;
    }
    if (game.StartSuit == game.Trumps) return;
    answer = ToFlag(HoldsSuit(who, game.Trumps));
  });
  return answer;
}

int16_t LowestCardSuit(const int16_t& suit, const int16_t& seat) {
  int16_t card = 0;
  Trap("LowestCardSuit", [&] {
    for (int16_t i = 1; i <= kDeckSize; ++i) {
      const CardRec& c = game.Cards[i];
      if (c.Place == seat && c.Suit == suit) {
        card = i;
        return;
      }
    }
  });
  return card;
}

int16_t MostSuitCards(const int16_t& who) {
  int16_t suit = 0;
  Trap("MostSuitCards", [&] {
    SuitTotals(who);
    const int16_t d = game.SuitCountOf(kDiamonds);
    const int16_t c = game.SuitCountOf(kClubs);
    const int16_t h = game.SuitCountOf(kHearts);
    const int16_t s = game.SuitCountOf(kSpades);
    if (d >= c && d >= h && d >= s) suit = kDiamonds;
    else if (c >= d && c >= h && c >= s) suit = kClubs;
    else if (h >= d && h >= c && h >= s) suit = kHearts;
    else suit = kSpades;
  });
  return suit;
}

}  // namespace larkspur
