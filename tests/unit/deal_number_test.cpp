#include "core/deal_number.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace larkspur {
namespace {

DealSeats RandomDeal(std::mt19937_64& rng) {
  std::array<int8_t, 52> pack{};
  for (size_t i = 0; i < 52; ++i) pack[i] = static_cast<int8_t>(i / 13);
  std::shuffle(pack.begin(), pack.end(), rng);
  DealSeats seats{};
  std::copy(pack.begin(), pack.end(), seats.begin() + 1);
  return seats;
}

bool Whole(const DealSeats& seats) {
  std::array<int, 4> counts{};
  for (int c = 1; c <= 52; ++c) ++counts.at(static_cast<size_t>(seats[static_cast<size_t>(c)]));
  return counts == std::array<int, 4>{13, 13, 13, 13};
}

TEST(DealNumberTest, EveryDealHasOneNumberThatGivesItBack) {
  EXPECT_EQ(DealNumberText(kDealCount), "53644737765488792839237440000");
  std::mt19937_64 rng(11);
  for (int i = 0; i < 2000; ++i) {
    const DealSeats deal = RandomDeal(rng);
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

TEST(DealNumberTest, AHandOfTheWrongSizeHasNoNumber) {
  DealSeats seats{};
  for (size_t c = 1; c <= 52; ++c) seats[c] = static_cast<int8_t>((c - 1) / 13);
  ASSERT_TRUE(NumberOfDeal(seats).has_value());
  seats[1] = 1;  // West fourteen, South twelve
  EXPECT_FALSE(NumberOfDeal(seats).has_value());
  seats[1] = 4;
  EXPECT_FALSE(NumberOfDeal(seats).has_value());
}

// The numbers mean the same deals in every build: a change to the order or the scrambling
// would give every shared number another deal.
TEST(DealNumberTest, TheNumbersKeepTheirDeals) {
  DealSeats bySuit{};
  for (size_t c = 1; c <= 52; ++c) bySuit[c] = static_cast<int8_t>((c - 1) / 13);
  EXPECT_EQ(DealNumberText(*NumberOfDeal(bySuit)), "44899434742676886960636769949");
  std::string seatsOfOne;
  for (size_t c = 1; c <= 52; ++c) seatsOfOne += static_cast<char>('0' + (*DealOfNumber(1))[c]);
  EXPECT_EQ(seatsOfOne, "0103022220002123032001222321310323131011330331132110");
}

TEST(DealNumberTest, NeighbouringNumbersGiveUnlikeDeals) {
  const DealSeats one = *DealOfNumber(1), two = *DealOfNumber(2);
  int moved = 0;
  for (size_t c = 1; c <= 52; ++c) moved += one[c] != two[c];
  EXPECT_GT(moved, 26);
}

TEST(DealNumberTest, TheTypedNumberIsRead) {
  struct Row {
    const char* text;
    std::optional<DealNumber> number;
  };
  const Row rows[] = {
      {"1", 1},
      {"  42 ", 42},
      {"1,234,567", 1234567},
      {"53644737765488792839237440000", kDealCount},
      {"53644737765488792839237440001", std::nullopt},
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
