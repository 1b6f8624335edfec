/*
 * Picks a robot seat's card from its place in the trick, by fixed rules that look no further than
 * the trick in hand. Each Play...Card wraps its Choose... function, whose answer goes through
 * Record into the trick and onto the table. The later choosers read the trick's earlier cards from
 * the shared game state, so those must be recorded first. First and third place are partners, as
 * are second and fourth, so the last two choosers ask whether the partner is already winning
 * before they spend a high card.
 */
#include "core/robots.h"

#include "base/errors.h"
#include "core/play_card.h"
#include "core/trick_rules.h"

namespace larkspur {

namespace {

// The suits are tried in this order, so it settles ties: a leader whose only aces are clubs and
// spades, neither of them trumps, leads the club.
constexpr int16_t kSuitOrder[] = {kDiamonds, kClubs, kHearts, kSpades};

const CardRec& Card(int16_t index) { return game.Cards.at(static_cast<size_t>(index)); }

// The seat's card of this value and suit, 0 if it does not hold it.
int16_t Held(int16_t seat, int16_t value, int16_t suit) {
  // A card number of 0 means no such card and is ruled out before Place is read.
  const int16_t i = CardIndex(value, suit);
  return i != 0 && game.Cards[i].Place == seat ? i : int16_t{0};
}

bool Gone(int16_t value, int16_t suit) { return IsYes(CardGoneQuery(value, suit)); }

// The seat's lowest card of the suit above the value, 0 if none.
int16_t LowestAbove(int16_t seat, int16_t suit, int16_t value) { return LowestHeldAbove(seat, suit, value); }

int16_t Lowest(int16_t seat, int16_t suit) { return LowestCardSuit(suit, seat); }

// The lowest card of the seat's longest suit.
int16_t Throw(int16_t seat) { return Lowest(seat, MostSuitCards(seat)); }

// Records the card in the trick, then puts it on the table. A seat with no card left (only
// outside a hand) plays nothing.
void Record(int16_t seat, int16_t card, int16_t position) {
  if (card == 0) return;
  RecordInTrick(position, card);
  PlayCard(seat, card);
}

}  // namespace

int16_t ChooseFirstCard(int16_t seat) {
  for (int16_t suit : kSuitOrder)
    if (suit != game.Trumps)
      if (int16_t c = Held(seat, kAce, suit)) return c;
  // The plain suits' aces were ruled out above, so this pass can find only the ace of trumps.
  for (int16_t suit : kSuitOrder)
    if (int16_t c = Held(seat, kAce, suit)) return c;
  // From here on a card is led only once those above it in its suit are gone: a king needs the ace
  // gone, a queen the ace and king, a jack all three. Trumps are not set apart in these passes.
  for (int16_t suit : kSuitOrder)
    if (Gone(kAce, suit))
      if (int16_t c = Held(seat, kKing, suit)) return c;
  for (int16_t suit : kSuitOrder)
    if (Gone(kKing, suit) && Gone(kAce, suit))
      if (int16_t c = Held(seat, kQueen, suit)) return c;
  for (int16_t suit : kSuitOrder)
    if (Gone(kAce, suit) && Gone(kKing, suit) && Gone(kQueen, suit))
      if (int16_t c = Held(seat, kJack, suit)) return c;
  return Throw(seat);
}

int16_t ChooseSecondCard(int16_t seat) {
  const int16_t s = game.StartSuit();
  const int16_t v1 = Card(game.FirstCard()).Value;
  if (IsYes(HasStartSuitQuery(seat))) {
    // Nothing in the suit beats an ace, so the cheapest card goes under it.
    if (v1 == kAce) return Lowest(seat, s);
    if (!IsYes(BeatStartCardQuery(seat))) return Lowest(seat, s);
    if (int16_t c = LowestAbove(seat, s, v1)) return c;
    return Lowest(seat, s);
  }
  // Void in a plain suit led, any trump beats the one card on the table, so the lowest is enough.
  // If trumps were led, the seat has none and must throw.
  if (s != game.Trumps)
    if (int16_t c = Lowest(seat, game.Trumps)) return c;
  return Throw(seat);
}

Flag PartnerWinningThird() {
  // Stays no unless the body below reaches its last line.
  Flag answer = kNo;
  Trap("PartnerWinningThird", [&] {
    const int16_t s = game.StartSuit();
    const int16_t t = game.Trumps;
    const int16_t c2 = game.SecondSuit();
    const int16_t v1 = Card(game.FirstCard()).Value;
    const int16_t v2 = Card(game.SecondCard()).Value;
    bool yes;
    // The first matching test decides. Only a higher card of the same suit, or a trump on a plain
    // lead, beats the card led; a second card of another plain suit leaves it winning whatever its
    // value.
    if (s == t && v1 == kAce) yes = true;
    else if (s != t && c2 != t && v1 == kAce) yes = true;
    else if (s == t && c2 == t) yes = v1 > v2;
    else if (s == t) yes = true;
    else if (c2 == t) yes = false;
    else if (c2 == s) yes = v1 > v2;
    else yes = true;
    answer = ToFlag(yes);
  });
  return answer;
}

int16_t ChooseThirdCard(int16_t seat) {
  const int16_t s = game.StartSuit();
  const int16_t t = game.Trumps;
  const int16_t c2 = game.SecondSuit();
  const int16_t v1 = Card(game.FirstCard()).Value;
  const int16_t v2 = Card(game.SecondCard()).Value;
  if (IsYes(HasStartSuitQuery(seat))) {
    if (v1 == kAce) return Lowest(seat, s);
    if (IsYes(PartnerWinningThird())) return Lowest(seat, s);
    // A card of the plain suit led cannot beat a trump, so no high one is spent.
    if (s != t && c2 == t) return Lowest(seat, s);
    if (v2 == kAce && c2 == s) return Lowest(seat, s);
    // The partner is not winning here, so v2 is above v1 and beating it beats both: with a 6 led
    // and a 9 second, the search starts above 9.
    if (c2 == s)
      if (int16_t c = LowestAbove(seat, s, v2)) return c;
    return Lowest(seat, s);
  }
  if (IsYes(PartnerWinningThird())) return Throw(seat);
  // An overtrump has to be above v2; when the seat has none that high, it falls through to Throw.
  if (s != t && c2 == t)
    if (int16_t c = LowestAbove(seat, t, v2)) return c;
  return Throw(seat);
}

Flag PartnerWinningFourth() {
  Flag answer = kNo;
  Trap("PartnerWinningFourth", [&] {
    const int16_t s = game.StartSuit();
    const int16_t t = game.Trumps;
    const int16_t c2 = game.SecondSuit();
    const int16_t c3 = game.ThirdSuit();
    // Card numbers rank cards within one suit, since a suit fills 13 consecutive numbers with the
    // strongest last. Across suits they do not.
    const int16_t i1 = game.FirstCard();
    const int16_t i2 = game.SecondCard();
    const int16_t i3 = game.ThirdCard();
    const int16_t v1 = Card(i1).Value;
    const int16_t v2 = Card(i2).Value;
    bool yes;
    // The first matching test decides, so the order matters: the test for a trump in third place
    // needs no check for a plain lead, because s == t has been answered just before it.
    if (v1 == kAce && s == t) yes = false;
    else if (v1 == kAce && s != t && c2 != t) yes = false;
    else if (c2 == s && c3 == s && v2 != kAce && i2 < i1 && i2 < i3) yes = false;
    else if (s == t && c2 == t && v2 == kAce) yes = true;
    else if (s != t && c2 == t && c3 != t) yes = true;
    else if (c2 == s && c3 == s && i2 > i1 && i2 > i3) yes = true;
    else if (s == t) yes = false;
    else if (c3 == t && c2 != t) yes = false;
    else if (c3 != t && i2 > i3) yes = true;
    else if (v2 == kAce) yes = true;
    else yes = false;
    answer = ToFlag(yes);
  });
  return answer;
}

int16_t ChooseFourthCard(int16_t seat) {
  const int16_t s = game.StartSuit();
  const int16_t t = game.Trumps;
  const int16_t c3 = game.ThirdSuit();
  const int16_t v1 = Card(game.FirstCard()).Value;
  const int16_t v3 = Card(game.ThirdCard()).Value;
  if (IsYes(HasStartSuitQuery(seat))) {
    if (IsYes(PartnerWinningFourth())) return Lowest(seat, s);
    if (v1 == kAce || v3 == kAce || (s != t && c3 == t)) return Lowest(seat, s);
    // This comes before the search for the cheapest winner, so the ace is played even where a
    // lower card would do.
    if (c3 == s)
      if (int16_t ace = Held(seat, kAce, s)) return ace;
    // When first and third place are both in the suit, the higher is the opponents' best and the
    // one to beat: with a 5 led and a 9 third, the search starts above 9.
    if (v1 > v3) {
      if (int16_t c = LowestAbove(seat, s, v1)) return c;
    } else if (v1 < v3) {
      if (int16_t c = LowestAbove(seat, s, v3)) return c;
    }
    return Lowest(seat, s);
  }
  if (IsYes(PartnerWinningFourth())) return Throw(seat);
  // In the first case no trump is in the trick: had the second seat trumped, PartnerWinningFourth
  // would have said yes. The lowest trump therefore wins. Against a trump in third place, only one
  // above v3 will do.
  if (s != t && c3 == s) {
    if (int16_t c = Lowest(seat, t)) return c;
  } else if (s != t && c3 == t) {
    if (int16_t c = LowestAbove(seat, t, v3)) return c;
  }
  return Throw(seat);
}

void PlayFirstCard(int16_t seat) {
  Trap("PlayFirstCard", [&] { Record(seat, ChooseFirstCard(seat), 1); });
}

void PlaySecondCard(int16_t seat) {
  Trap("PlaySecondCard", [&] { Record(seat, ChooseSecondCard(seat), 2); });
}

void PlayThirdCard(int16_t seat) {
  Trap("PlayThirdCard", [&] { Record(seat, ChooseThirdCard(seat), 3); });
}

void PlayFourthCard(int16_t seat) {
  Trap("PlayFourthCard", [&] { Record(seat, ChooseFourthCard(seat), 4); });
}

}  // namespace larkspur
