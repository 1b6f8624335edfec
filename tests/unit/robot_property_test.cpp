// Whatever the deal and the trick so far, every robot choice is a legal card of its own seat,
// and choosing changes nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <vector>

#include "core/play_card.h"
#include "core/robots.h"
#include "core/trick_rules.h"
#include "expert/play.h"
#include "expert/solver.h"
#include "forms/forms.h"
#include "hand_fixture.h"

namespace larkspur::test {
namespace {

class RobotPropertyTest : public HandTest {
 protected:
  // The seed is fixed and each test gets its own fixture, so a failure at "deal n" comes back on
  // every run with the same standard library.
  std::mt19937 rng{20240611};

  int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

  // Reads the hand from the card table, in rising card number, so it shrinks as soon as a card's
  // Place changes.
  std::vector<int16_t> HandOf(int16_t seat) const {
    std::vector<int16_t> h;
    for (int16_t i = 1; i <= kDeckSize; ++i)
      if (game.Cards[i].Place == seat) h.push_back(i);
    return h;
  }

  // A fresh deal, some earlier tricks gone at random, and a trick with `position - 1` cards
  // legally played before `seat`'s turn.
  void RandomState(int16_t seat, int position) {
    std::array<int16_t, kDeckSize> deck{};
    std::iota(deck.begin(), deck.end(), int16_t{1});
    std::shuffle(deck.begin(), deck.end(), rng);
    // The shuffled cards go round the four seats in turn, 13 to each.
    for (int k = 0; k < kDeckSize; ++k) game.Cards[deck[k]].Place = static_cast<int16_t>(k % 4);
    game.Trumps = static_cast<int16_t>(Uniform(kDiamonds, kSpades));

    // At most 12 of the 13 cards go, so every seat still has one for this trick. All seats lose
    // the same number, as after complete tricks.
    const int earlier = Uniform(0, 12);
    for (int16_t s = 0; s < 4; ++s) {
      std::vector<int16_t> h = HandOf(s);
      std::shuffle(h.begin(), h.end(), rng);
      for (int k = 0; k < earlier; ++k) game.Cards[h[k]].Place = kNoHand;
    }

    game.Trick = TrickRecord{};
    // Adding 4 keeps the remainder from going negative: for seat 1 in position 4 it is (1 - 3 + 4)
    // % 4 = 2, and seats 2, 3 and 0 play before it.
    const int16_t leader = static_cast<int16_t>((seat - (position - 1) + 4) % 4);
    for (int k = 0; k < position - 1; ++k) {
      const int16_t who = static_cast<int16_t>((leader + k) % 4);
      std::vector<int16_t> legal;
      for (int16_t c : HandOf(who))
        if (IsLegalPlay(who, c, k == 0)) legal.push_back(c);
      // A failed ASSERT leaves only this helper, so each caller checks HasFatalFailure before it
      // goes on.
      ASSERT_FALSE(legal.empty());
      const int16_t c = legal[static_cast<size_t>(Uniform(0, static_cast<int>(legal.size()) - 1))];
      // Each card is recorded before the next seat is asked, because what is legal for that seat
      // depends on the suit led.
      RecordInTrick(static_cast<int16_t>(k + 1), c);
      game.Cards[c].Place = kNoHand;
    }
  }

  static int16_t Choose(int position, int16_t seat) {
    switch (position) {
      case 1: return ChooseFirstCard(seat);
      case 2: return ChooseSecondCard(seat);
      case 3: return ChooseThirdCard(seat);
      default: return ChooseFourthCard(seat);
    }
  }
};

TEST_F(RobotPropertyTest, EveryChoiceIsALegalCardOfTheSeat) {
  for (int n = 0; n < 20000; ++n) {
    // West to East are the robots; the human's seat is not asked for a choice.
    const int16_t seat = static_cast<int16_t>(Uniform(kWest, kEast));
    const int position = Uniform(1, 4);
    RandomState(seat, position);
    if (HasFatalFailure()) return;

    // Taken before the choice and compared after it. Cards count from 1, so slot 0 stays unused.
    std::array<int16_t, kDeckSize + 1> places{};
    for (int i = 1; i <= kDeckSize; ++i) places[i] = game.Cards[i].Place;
    const auto trick = std::make_tuple(game.FirstCard(), game.SecondCard(), game.ThirdCard(), game.StartSuit(),
                                       game.SecondSuit(), game.ThirdSuit());

    const int16_t chosen = Choose(position, seat);
    ASSERT_TRUE(IsLegalPlay(seat, chosen, position == 1))
        << "deal " << n << ", seat " << seat << ", position " << position << ", trumps " << game.Trumps
        << ", chose " << chosen;
    for (int i = 1; i <= kDeckSize; ++i) ASSERT_EQ(game.Cards[i].Place, places[i]) << "deal " << n;
    ASSERT_EQ(trick, std::make_tuple(game.FirstCard(), game.SecondCard(), game.ThirdCard(), game.StartSuit(),
                                     game.SecondSuit(), game.ThirdSuit()));
  }
  // A trapped error shows a message box, so an empty list means that none of the choices ran into
  // one.
  EXPECT_TRUE(p.message_boxes.empty());
}

// The follow-suit rule as the game asks it (the table), as an expert seat asks it (its view) and
// as the search asks it (every hand open): one answer for every card of every seat.
TEST_F(RobotPropertyTest, TheGameTheExpertAndTheSearchFollowSuitAlike) {
  for (int n = 0; n < 5000; ++n) {
    // The human is included here, since the rule of following suit binds all four seats.
    const int16_t seat = static_cast<int16_t>(Uniform(kPlayer, kEast));
    const int position = Uniform(1, 4);
    RandomState(seat, position);
    if (HasFatalFailure()) return;
    const bool leading = position == 1;

    // The view gets one hand and the trick, while the position gets all four hands. The same legal
    // cards must come out of both.
    expert::SeatView v;
    v.seat = seat;
    v.hand = HeldCards(seat);
    expert::Position pos;
    // A negative Seat means no card has been led, and then the seat itself leads.
    pos.leader = game.Trick.At(1).Seat < 0 ? seat : game.Trick.At(1).Seat;
    for (int16_t s = 0; s < 4; ++s) pos.hands[static_cast<size_t>(s)] = HeldCards(s);
    for (int k = 1; k < position; ++k) {
      v.trick.push_back(game.Trick.At(k).Card);
      pos.trick[static_cast<size_t>(pos.played++)] = game.Trick.At(k).Card;
    }
    // Confirms that leader and played were filled in correctly before the answers are compared.
    ASSERT_EQ(expert::ToPlay(pos), seat);

    uint64_t table = 0;
    // Bit c stands for card c. The loop also tries 0 and kDeckSize + 1, so all the answers must
    // leave out the numbers on either side of the deck; the 54 bits fit in 64.
    for (int16_t c = 0; c <= kDeckSize + 1; ++c) table |= uint64_t{IsLegalPlay(seat, c, leading)} << c;
    ASSERT_NE(table, 0u) << "deal " << n;
    ASSERT_EQ(LegalCards(seat, leading), table) << "deal " << n;
    ASSERT_EQ(expert::LegalFor(v), table) << "deal " << n << ", seat " << seat << ", position " << position;
    ASSERT_EQ(expert::LegalCards(pos), table) << "deal " << n << ", seat " << seat << ", position " << position;
  }
}

TEST_F(RobotPropertyTest, EveryPlayRoutinePlaysExactlyTheChosenCard) {
  // Indexed by position - 1, so the order of the four routines matters.
  void (*const play[])(int16_t) = {PlayFirstCard, PlaySecondCard, PlayThirdCard, PlayFourthCard};
  for (int n = 0; n < 400; ++n) {
    const int16_t seat = static_cast<int16_t>(Uniform(kWest, kEast));
    const int position = Uniform(1, 4);
    RandomState(seat, position);
    if (HasFatalFailure()) return;
    const size_t before = HandOf(seat).size();
    // Asked in advance, which works because choosing changes nothing: the play routine must then
    // arrive at the same card.
    const int16_t chosen = Choose(position, seat);
    FrmMain.LstCardsPlayed.Clear();

    play[position - 1](seat);
    ASSERT_EQ(game.Trick.At(position), (PlayRec{seat, chosen, game.Cards[chosen].Suit})) << "deal " << n;
    ASSERT_EQ(game.Cards[chosen].Place, kNoHand);
    ASSERT_EQ(HandOf(seat).size(), before - 1);
    ASSERT_EQ(FrmMain.LstCardsPlayed.Items.size(), 1u);
  }
  EXPECT_TRUE(p.message_boxes.empty());
}

}  // namespace
}  // namespace larkspur::test
