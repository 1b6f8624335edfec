#pragma once
// A deal's number. Every way of dealing the 52 cards thirteen to a seat has one, from 1 to
// kDealCount, and the same number gives the same four hands on every machine and build: the
// number is the deal's place in a fixed order of all deals, scrambled by a fixed permutation
// so that neighbouring numbers give unlike deals and a short number a deal like any other.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace larkspur {

__extension__ using DealNumber = unsigned __int128;

// 52! / (13!)^4 = 53,644,737,765,488,792,839,237,440,000.
extern const DealNumber kDealCount;

// The seat (0..3) holding each card, indexed by card 1..52 (element 0 unused).
using DealSeats = std::array<int8_t, 53>;

// The deal's number; none unless every seat holds exactly thirteen cards.
std::optional<DealNumber> NumberOfDeal(const DealSeats& seats);
// The deal with that number; none outside 1..kDealCount.
std::optional<DealSeats> DealOfNumber(DealNumber number);

// Plain decimal digits, as the player reads and types them.
std::string DealNumberText(DealNumber number);
// Digits, blanks and commas between them ignored; none when it is not a number in 1..kDealCount.
std::optional<DealNumber> ParseDealNumber(std::string_view text);

}  // namespace larkspur
