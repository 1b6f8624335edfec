#pragma once
// A deal's number. Every deal (the 52 cards thirteen to a seat, and the dealer, who fixes
// trumps and the first bidder) has one, from 1 to kDealCount, and the same number gives the
// same deal on every machine and build: the number is the deal's place in a fixed order of all
// deals, scrambled by a fixed permutation so that neighbouring numbers give unlike deals and a
// short number a deal like any other.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace larkspur {

__extension__ using DealNumber = unsigned __int128;

// Four dealers times 52! / (13!)^4 hands = 214,578,951,061,955,171,356,949,760,000.
extern const DealNumber kDealCount;

struct NumberedDeal {
  std::array<int8_t, 53> seats{};  // the seat (0..3) holding each card 1..52; element 0 unused
  int8_t dealer = 0;
  bool operator==(const NumberedDeal&) const = default;
};

// The deal's number; none unless every seat holds exactly thirteen cards and the dealer is a
// seat.
std::optional<DealNumber> NumberOfDeal(const NumberedDeal& deal);
// The deal with that number; none outside 1..kDealCount.
std::optional<NumberedDeal> DealOfNumber(DealNumber number);

// Plain decimal digits, as the player reads and types them.
std::string DealNumberText(DealNumber number);
// Digits, blanks and commas between them ignored; none when it is not a number in 1..kDealCount.
std::optional<DealNumber> ParseDealNumber(std::string_view text);

}  // namespace larkspur
