/*
 * Turns a deal into a number and back by exact 128-bit arithmetic. NumberOfDeal checks the deal,
 * ranks its cards, appends the dealer as a last base-4 digit, scrambles the result and adds 1;
 * DealOfNumber undoes those steps in reverse. Rank, Permute and Scramble each have an inverse that
 * must change with them, or numbers would no longer lead back to their deals.
 */
#include "core/deal_number.h"

namespace larkspur {

namespace {

DealNumber Binomial(int n, int k) {
  if (k < 0 || k > n) return 0;
  DealNumber r = 1;
  // The division is exact, because after step i the value is the binomial of n - k + i over i. For
  // n = 5, k = 2 it runs 4, then 4 * 5 / 2 = 10.
  for (int i = 1; i <= k; ++i) r = r * static_cast<unsigned>(n - k + i) / static_cast<unsigned>(i);
  return r;
}

// Ways to give `left` cards to the seats with these counts still to fill.
DealNumber Ways(const std::array<int, 4>& counts) {
  int left = counts[0] + counts[1] + counts[2] + counts[3];
  DealNumber ways = 1;
  // Each seat in turn picks from the cards left: counts of 2, 1, 1, 0 give 6 * 2 * 1 * 1 = 12.
  for (int c : counts) {
    ways *= Binomial(left, c);
    left -= c;
  }
  return ways;
}

// The place of the deal among all deals, ordered card by card from the Two of Diamonds up,
// South before West before North before East.
DealNumber Rank(const std::array<int8_t, 53>& seats) {
  std::array<int, 4> counts{13, 13, 13, 13};
  DealNumber rank = 0;
  for (int card = 1; card <= 52; ++card) {
    const int seat = seats[static_cast<size_t>(card)];
    // Adds the deals that agree on the earlier cards but give this one to a lower seat. If West
    // holds card 1, that is Ways({12, 13, 13, 13}), a quarter of all hands.
    for (int s = 0; s < seat; ++s) {
      if (counts[static_cast<size_t>(s)] == 0) continue;
      --counts[static_cast<size_t>(s)];
      rank += Ways(counts);
      ++counts[static_cast<size_t>(s)];
    }
    --counts[static_cast<size_t>(seat)];
  }
  return rank;
}

std::array<int8_t, 53> Unrank(DealNumber rank) {
  std::array<int, 4> counts{13, 13, 13, 13};
  std::array<int8_t, 53> seats{};
  for (int card = 1; card <= 52; ++card) {
    for (int s = 0; s < 4; ++s) {
      if (counts[static_cast<size_t>(s)] == 0) continue;
      --counts[static_cast<size_t>(s)];
      const DealNumber ways = Ways(counts);
      // The seat whose block of deals contains the rank gets the card, and its count stays
      // lowered. Rank 0 gives cards 1 to 13 to seat 0.
      if (rank < ways) {
        seats[static_cast<size_t>(card)] = static_cast<int8_t>(s);
        break;
      }
      rank -= ways;
      ++counts[static_cast<size_t>(s)];
    }
  }
  return seats;
}

// A fixed permutation of the 98-bit numbers: a balanced Feistel network on two 49-bit halves.
// Its keys are part of the numbers' meaning and never change.
constexpr int kHalfBits = 49;
constexpr uint64_t kHalf = (uint64_t{1} << kHalfBits) - 1;
constexpr uint64_t kKeys[] = {0x6C8E9CF570932BD5ull, 0x2C1B3C6D19A2F6E1ull, 0x9E3779B97F4A7C15ull,
                              0xD1B54A32D192ED03ull, 0x8CB92BA72F3D8DD7ull, 0xABC98388FB8FAC03ull};

// Need not be reversible, since Permute only XORs it in; the mask keeps the result within one
// half.
uint64_t Round(uint64_t half, uint64_t key) {
  uint64_t x = half ^ key;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return (x ^ (x >> 31)) & kHalf;
}

DealNumber Permute(DealNumber x) {
  uint64_t left = static_cast<uint64_t>(x >> kHalfBits) & kHalf, right = static_cast<uint64_t>(x) & kHalf;
  for (uint64_t key : kKeys) {
    const uint64_t next = left ^ Round(right, key);
    left = right;
    right = next;
  }
  return (static_cast<DealNumber>(left) << kHalfBits) | right;
}

DealNumber Unpermute(DealNumber x) {
  uint64_t left = static_cast<uint64_t>(x >> kHalfBits) & kHalf, right = static_cast<uint64_t>(x) & kHalf;
  // Keys run last to first; left holds the old right half, so the same Round value cancels out.
  for (int k = 5; k >= 0; --k) {
    const uint64_t previous = right ^ Round(left, kKeys[k]);
    right = left;
    left = previous;
  }
  return (static_cast<DealNumber>(left) << kHalfBits) | right;
}

// The permutation walked until it lands below the count again: a permutation of 0..count-1.
DealNumber Scramble(DealNumber rank) {
  // Ends because a permutation's cycle returns to its start, so the rank must be below kDealCount
  // on entry.
  do rank = Permute(rank);
  while (rank >= kDealCount);
  return rank;
}

DealNumber Unscramble(DealNumber value) {
  do value = Unpermute(value);
  while (value >= kDealCount);
  return value;
}

}  // namespace

// Computed at start-up, so another file's static initialiser must not rely on it.
const DealNumber kDealCount = 4 * Ways({13, 13, 13, 13});

std::optional<DealNumber> NumberOfDeal(const NumberedDeal& deal) {
  if (deal.dealer < 0 || deal.dealer > 3) return std::nullopt;
  std::array<int, 4> counts{};
  for (int card = 1; card <= 52; ++card) {
    const int seat = deal.seats[static_cast<size_t>(card)];
    if (seat < 0 || seat > 3) return std::nullopt;
    ++counts[static_cast<size_t>(seat)];
  }
  // Rank relies on this: a seat with more than thirteen cards would drive its count below zero.
  for (int c : counts)
    if (c != 13) return std::nullopt;
  return Scramble(Rank(deal.seats) * 4 + static_cast<unsigned>(deal.dealer)) + 1;
}

std::optional<NumberedDeal> DealOfNumber(DealNumber number) {
  if (number < 1 || number > kDealCount) return std::nullopt;
  const DealNumber place = Unscramble(number - 1);
  return NumberedDeal{Unrank(place / 4), static_cast<int8_t>(place % 4)};
}

std::string DealNumberText(DealNumber number) {
  std::string text;
  do {
    text.insert(text.begin(), static_cast<char>('0' + static_cast<int>(number % 10)));
    number /= 10;
  } while (number != 0);
  return text;
}

std::optional<DealNumber> ParseDealNumber(std::string_view text) {
  DealNumber number = 0;
  bool digits = false;
  for (char c : text) {
    if (c == ' ' || c == ',') continue;
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + static_cast<unsigned>(c - '0');
    digits = true;
    // Checked at each digit, so a long text stops before the number can overflow.
    if (number > kDealCount) return std::nullopt;
  }
  if (!digits || number == 0) return std::nullopt;
  return number;
}

}  // namespace larkspur
