/*
 * Checks the two-way mapping between deals and the numbers from 1 to kDealCount, and the reading
 * of a typed number. Helpers build random, orderly and deliberately broken deals, which go through
 * NumberOfDeal and DealOfNumber to see that they return unchanged or are refused with an empty
 * optional. Fixed values also pin which deal a number stands for.
 */
#include "core/deal_number.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace larkspur {
namespace {

// Dividing by 13 puts each seat 0 to 3 in the pack thirteen times, so a shuffle always gives hands
// of the right size. The copy starts at element 1 because cards are numbered from 1.
NumberedDeal RandomDeal(std::mt19937_64& rng) {
  std::array<int8_t, 52> pack{};
  for (size_t i = 0; i < 52; ++i) pack[i] = static_cast<int8_t>(i / 13);
  std::shuffle(pack.begin(), pack.end(), rng);
  NumberedDeal deal;
  std::copy(pack.begin(), pack.end(), deal.seats.begin() + 1);
  deal.dealer = static_cast<int8_t>(rng() % 4);
  return deal;
}

// Thirteen cards in a row go to each seat: card 13 gives 12 / 13 = 0 and card 14 gives 13 / 13 =
// 1. The dealer is not checked, which lets a test pass 4 to get an invalid deal.
NumberedDeal BySuit(int8_t dealer) {
  NumberedDeal deal;
  for (size_t c = 1; c <= 52; ++c) deal.seats[c] = static_cast<int8_t>((c - 1) / 13);
  deal.dealer = dealer;
  return deal;
}

// A seat outside 0 to 3 makes `at` throw, a negative one included, since the cast turns it into a
// huge index.
bool Whole(const NumberedDeal& deal) {
  std::array<int, 4> counts{};
  for (int c = 1; c <= 52; ++c) ++counts.at(static_cast<size_t>(deal.seats[static_cast<size_t>(c)]));
  return counts == std::array<int, 4>{13, 13, 13, 13} && deal.dealer >= 0 && deal.dealer < 4;
}

TEST(DealNumberTest, EveryDealHasOneNumberThatGivesItBack) {
  // The count is the 52!/(13!)^4 ways to deal four hands, times four dealers.
  EXPECT_EQ(DealNumberText(kDealCount), "214578951061955171356949760000");
  std::mt19937_64 rng(11);
  for (int i = 0; i < 2000; ++i) {
    const NumberedDeal deal = RandomDeal(rng);
    const auto number = NumberOfDeal(deal);
    ASSERT_TRUE(number.has_value());
    ASSERT_GE(*number, 1u);
    ASSERT_LE(*number, kDealCount);
    EXPECT_EQ(DealOfNumber(*number), deal) << DealNumberText(*number);
  }
  // Both ends of the range are deals, and nothing outside it is.
  for (DealNumber n : {DealNumber{1}, DealNumber{2}, kDealCount - 1, kDealCount}) {
    const auto deal = DealOfNumber(n);
    ASSERT_TRUE(deal.has_value()) << DealNumberText(n);
    EXPECT_TRUE(Whole(*deal));
    EXPECT_EQ(NumberOfDeal(*deal), n);
  }
  EXPECT_FALSE(DealOfNumber(0).has_value());
  EXPECT_FALSE(DealOfNumber(kDealCount + 1).has_value());
}

TEST(DealNumberTest, AHandOfTheWrongSizeOrNoDealerHasNoNumber) {
  NumberedDeal deal = BySuit(0);
  ASSERT_TRUE(NumberOfDeal(deal).has_value());
  deal.seats[1] = 1;  // West fourteen, South twelve
  EXPECT_FALSE(NumberOfDeal(deal).has_value());
  deal.seats[1] = 4;
  EXPECT_FALSE(NumberOfDeal(deal).has_value());
  deal = BySuit(4);
  EXPECT_FALSE(NumberOfDeal(deal).has_value());
}

// The numbers mean the same deals in every build: a change to the order or the scrambling
// would give every shared number another deal.
TEST(DealNumberTest, TheNumbersKeepTheirDeals) {
  EXPECT_EQ(DealNumberText(*NumberOfDeal(BySuit(0))), "130515553238601851885302042035");
  EXPECT_EQ(DealNumberText(*NumberOfDeal(BySuit(3))), "40740369769759613422658314040");
  const NumberedDeal one = *DealOfNumber(1);
  std::string seatsOfOne;
  // One digit per card from card 1 on, so the leading 2 below means that card 1 goes to seat 2.
  for (size_t c = 1; c <= 52; ++c) seatsOfOne += static_cast<char>('0' + one.seats[c]);
  EXPECT_EQ(seatsOfOne, "2331011102201033033110333122002001222221011003323312");
  EXPECT_EQ(one.dealer, 2);
}

TEST(DealNumberTest, NeighbouringNumbersGiveUnlikeDeals) {
  const NumberedDeal one = *DealOfNumber(1), two = *DealOfNumber(2);
  int moved = 0;
  for (size_t c = 1; c <= 52; ++c) moved += one.seats[c] != two.seats[c];
  // Two unrelated deals would differ in about 39 of the 52 cards, so asking for more than half
  // leaves a wide margin.
  EXPECT_GT(moved, 26);
}

TEST(DealNumberTest, TheTypedNumberIsRead) {
  struct Row {
    const char* text;
    std::optional<DealNumber> number;
  };
  // Separators alone do not make a number, and a value far past the last deal must be refused, not
  // wrapped round into the range.
  const Row rows[] = {
      {"1", 1},
      {"  42 ", 42},
      {"1,234,567", 1234567},
      {"214578951061955171356949760000", kDealCount},
      {"214578951061955171356949760001", std::nullopt},
      {"999999999999999999999999999999999999999", std::nullopt},
      {"0", std::nullopt},
      {"", std::nullopt},
      {" , ", std::nullopt},
      {"-5", std::nullopt},
      {"12a", std::nullopt},
  };
  for (const Row& row : rows) EXPECT_EQ(ParseDealNumber(row.text), row.number) << '"' << row.text << '"';
}

}  // namespace
}  // namespace larkspur
