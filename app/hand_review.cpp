/*
 * Lets the player step through the last scored hand card by card, with what each play cost in
 * tricks. Show copies that hand into the shared review, and a background analysis works on it
 * while the game goes on. Keys and jumps move review.step, and Refill then rebuilds the texts of
 * frmHandReview from review. FollowHandReviewAnalysis brings newer results in by the same path.
 * The analysis must be stopped before the hand in review is replaced.
 */
#include "app/hand_review.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "base/events.h"
#include "base/game_state.h"
#include "base/platform.h"
#include "base/text_encoding.h"
#include "core/deal_number.h"
#include "core/hand_log.h"
#include "core/scoring.h"
#include "forms/forms.h"

namespace larkspur {

namespace {

constexpr int16_t kLastStep = 52;

// The hand under review is a copy: the game goes on dealing and logging while it is open.
struct Review {
  std::optional<LoggedHand> hand;
  // The latest snapshot taken, not the live results; it can be shown with nothing running.
  HandAnalysis analysis;
  bool analysing = false;  // as last shown
  // The number of cards already played: 0 is the hand as dealt, 52 the hand played out, and at
  // step k the card just played is plays[k - 1].
  int16_t step = 0;
};
Review review;

// Made on first use and ended before the platform goes (StopHandReviewAnalysis).
BackgroundAnalysis& Background() {
  static BackgroundAnalysis background;
  return background;
}

const char* const kCompass[4] = {"South", "West", "North", "East"};
const char* const kSideName[2] = {"North-South", "West-East"};
const char* const kSuitSymbol[4] = {"\u2666", "\u2663", "\u2665", "\u2660"};  // Diamonds, Clubs, Hearts, Spades

int SideOf(int seat) { return seat % 2; }  // 0 North-South, 1 West-East

std::string Tricks(int n) { return std::to_string(n) + (n == 1 ? " trick" : " tricks"); }

std::string CardWords(int16_t card) {
  if (card < 1 || card > kDeckSize) return {};
  return Spoken(game.Cards[static_cast<size_t>(card)].CardName);
}

// "10♥", "Q♠": as the corner of the card shows it.
std::string CardShort(int16_t card) {
  // The card must be 1..52. Card 37 gives 36 % 13 + 2 = 12, the Q, and 36 / 13 = 2, Hearts; card
  // 13 gives 14, the A of Diamonds.
  const int value = (card - 1) % 13 + 2;
  static const char* const kCourt[] = {"J", "Q", "K", "A"};
  const std::string rank = value <= 10 ? std::to_string(value) : kCourt[value - 11];
  return rank + kSuitSymbol[(card - 1) / 13];
}

std::string SuitWords(int16_t suit) {
  if (!IsSuit(suit)) return "none";
  return Spoken(game.Cards[static_cast<size_t>(SuitBlockStart(suit))].SuitName);
}

// Who won each trick, as the game decided it: the leader of the next trick, and for the last
// the seat whose count of tricks is not yet made up.
std::array<int16_t, 13> TrickWinners(const LoggedHand& h) {
  std::array<int16_t, 13> winners{};
  winners.fill(-1);
  // Without all 52 plays every winner stays -1, which the callers take as no winner known.
  if (h.plays.size() < kDeckSize) return winners;
  std::array<int, 4> counted{};
  // The winner of a trick leads the next, so trick 0 is read from plays[4] and the twelfth trick
  // from plays[48]; no play follows the thirteenth.
  for (size_t t = 0; t < 12; ++t) {
    winners[t] = h.plays[4 * (t + 1)].seat;
    ++counted[static_cast<size_t>(winners[t])];
  }
  // Twelve winners are counted by now, so if South's tricks say 4 and only 3 are counted, South
  // took the last.
  for (int16_t s = 0; s < 4; ++s)
    if (h.tricks[static_cast<size_t>(s)] > counted[static_cast<size_t>(s)]) winners[12] = s;
  return winners;
}

std::string SeatLine(const LoggedHand& h, int16_t seat, int won) {
  return SeatName(seat) + ": bid " + std::to_string(h.bids[static_cast<size_t>(seat)]) + ", won " +
         std::to_string(won);
}

void FillTrickRows(HandReviewForm& f, const LoggedHand& h, const HandAnalysis& a,
                   const std::array<int16_t, 13>& winners) {
  f.Tricks.clear();
  for (size_t t = 0; t < 13; ++t) {
    HandReviewTrickRow row;
    const size_t first = 4 * t;
    if (first >= h.plays.size()) break;
    const int16_t leader = h.plays[first].seat;
    row.Text = std::to_string(t + 1) + ". " + kCompass[leader] + ":";
    row.Spoken = "Trick " + std::to_string(t + 1) + ", " + SeatName(leader) + " led: ";
    std::string costs;
    // Without a costly card the row leads to the trick's end: trick 3 starts at play 8 and jumps
    // to step 12.
    row.JumpTo = static_cast<int16_t>(std::min(first + 4, h.plays.size()));
    for (size_t i = first; i < first + 4 && i < h.plays.size(); ++i) {
      const LoggedPlay& pl = h.plays[i];
      const int cost = a.cards[i].Cost();
      row.Text += " " + (cost > 0 ? "[" + CardShort(pl.card) + "]" : CardShort(pl.card));
      row.Spoken += (i > first ? ", " : "") + CardWords(pl.card);
      if (cost > 0) {
        // Costly is still false at the first card that cost, so the jump is fixed there once: play
        // 10 is seen at step 11. Setting Costly before this test would lose it.
        if (!row.Costly) row.JumpTo = static_cast<int16_t>(i + 1);  // to the first card that cost
        row.Costly = true;
        costs += " " + SeatName(pl.seat) + "'s " + CardWords(pl.card) + " cost " + Tricks(cost) + ".";
      }
    }
    const int16_t winner = winners[t];
    if (winner >= 0) {
      row.Text += std::string(" - ") + kCompass[winner];
      row.Spoken += "; " + SeatName(winner) + " won.";
    } else {
      row.Spoken += ".";
    }
    if (row.Costly) {
      int total = 0;
      for (size_t i = first; i < first + 4 && i < h.plays.size(); ++i) total += a.cards[i].Cost();
      row.Text += ", cost " + std::to_string(total);
      row.Spoken += costs;
    }
    f.Tricks.push_back(std::move(row));
  }
}

void FillStep(HandReviewForm& f, const LoggedHand& h, const HandAnalysis& a,
              const std::array<int16_t, 13>& winners) {
  // Relies on a step already clamped and on a hand with 52 plays, as FillHandReviewForm ensures:
  // plays is indexed without a check.
  const int16_t k = f.Step;
  for (auto& hand : f.Hands) hand.clear();
  // Going up by card number leaves each hand in that order; a card is still held if it is not
  // among the first k plays.
  for (int16_t c = 1; c <= kDeckSize; ++c) {
    bool gone = false;
    for (int16_t i = 0; i < k && !gone; ++i) gone = h.plays[static_cast<size_t>(i)].card == c;
    const int seat = h.deal.seats[static_cast<size_t>(c)];
    if (!gone && seat >= 0 && seat < 4) f.Hands[static_cast<size_t>(seat)].push_back(c);
  }
  std::array<int, 4> won{};
  // Only finished tricks count: at step 10, tricks 0 and 1 ended at 4 and 8, and trick 2 would end
  // at 12.
  for (int t = 0; t < 13 && 4 * (t + 1) <= k; ++t)
    if (winners[static_cast<size_t>(t)] >= 0) ++won[static_cast<size_t>(winners[static_cast<size_t>(t)])];
  for (int16_t s = 0; s < 4; ++s) f.SeatLines[static_cast<size_t>(s)] = SeatLine(h, s, won[static_cast<size_t>(s)]);

  // Cleared for each step, or a step back would leave cards of the later position in the trick.
  // JustPlayed 0 stands for no card, -1 for no seat or trick.
  f.TrickCards = {};
  f.TrickLeader = -1;
  f.JustPlayed = 0;
  f.JustPlayedBy = -1;
  f.JustPlayedCostly = false;
  f.JustPlayedCost = 0;
  f.CurrentTrick = -1;
  if (k == 0) {
    f.StepLine = "The hand as dealt: " + SeatName(h.FirstLeader()) + " leads the first trick.";
    f.Spoken = "The hand as dealt.";
    return;
  }
  // Step 10 shows play 9, which is trick 2, position 1, worded as "Trick 3, card 2".
  const size_t i = static_cast<size_t>(k - 1);
  const size_t trick = i / 4, position = i % 4;
  f.CurrentTrick = static_cast<int16_t>(trick);
  for (size_t j = 4 * trick; j <= i; ++j) {
    const LoggedPlay& pl = h.plays[j];
    f.TrickCards[static_cast<size_t>(pl.seat)] = pl.card;
  }
  f.TrickLeader = h.plays[4 * trick].seat;
  const LoggedPlay& pl = h.plays[i];
  const CardAnalysis& c = a.cards[i];
  f.JustPlayed = pl.card;
  f.JustPlayedBy = pl.seat;
  f.JustPlayedCostly = c.Cost() > 0;
  f.JustPlayedCost = static_cast<int16_t>(c.Cost());

  const std::string who = SeatName(pl.seat), card = CardWords(pl.card);
  f.StepLine = "Trick " + std::to_string(trick + 1) + ", card " + std::to_string(position + 1) + ": " + who +
               " played " + card + ".";
  f.Spoken = who + ", " + card;
  if (c.Known()) {
    f.StepLine += std::string(" ") + kSideName[SideOf(pl.seat)] + " could take " + Tricks(c.before) +
                  " before it and " + std::to_string(c.after) + " after";
    f.Spoken += ": " + std::to_string(c.before) + " before, " + std::to_string(c.after) + " after";
    if (c.Cost() > 0) {
      f.StepLine += ": it cost " + Tricks(c.Cost()) + ".";
      f.Spoken += ", cost " + Tricks(c.Cost()) + ".";
    } else {
      f.StepLine += ".";
      f.Spoken += ".";
    }
  } else {
    f.StepLine += " Its tricks before and after are not yet known.";
    f.Spoken += ", not yet known.";
  }
  if (position == 3 && winners[trick] >= 0) {
    const std::string line = " " + SeatName(winners[trick]) + " won the trick.";
    f.StepLine += line;
    f.Spoken += line;
  }
}

std::string ScoredAgainstPar(const LoggedHand& h, int side, int par) {
  // Partners sit two seats apart: side 0 adds seats 0 and 2, side 1 seats 1 and 3.
  const size_t s = static_cast<size_t>(side);
  const int16_t bid = static_cast<int16_t>(h.bids[s] + h.bids[s + 2]);
  const int16_t made = static_cast<int16_t>(h.tricks[s] + h.tricks[s + 2]);
  std::string line = std::string(kSideName[side]) + " bid " + std::to_string(bid) + " and made " +
                     std::to_string(made) + ": " + std::to_string(HandScore(bid, made));
  if (par >= 0) line += "; at par " + std::to_string(HandScore(bid, static_cast<int16_t>(par)));
  return line + ".";
}

bool Open() { return frmHandReview.Visible; }

void Refill() {
  // Kept as shown, so that FollowHandReviewAnalysis can tell when the window is out of date.
  review.analysing = Background().Running();
  FillHandReviewForm(frmHandReview, review.hand ? &*review.hand : nullptr, review.analysis, review.analysing,
                     review.step);
}

void Show(bool overDialog) {
  const LoggedHand* last = LastScoredHand();
  if (last) {
    // Opening the same hand again keeps the step and the results found so far.
    const bool same = review.hand && *review.hand == *last;
    if (!same) {
      // Stopping comes first because it saves a snapshot into review.analysis: done after the
      // lines below, it would put the old hand's results under the new one.
      StopHandReviewAnalysis();
      review.hand = *last;
      review.analysis = HandAnalysis{};
      review.step = 0;
    }
    // An analysis cut short by an earlier close starts again; a finished one is kept.
    if (!review.analysis.Complete() && !Background().Running()) {
      // The platform the window waits on outlives the analysis: the window stops it first.
      Platform* waiting = &platform();
      // The callback only wakes the platform; it does not touch review, which
      // FollowHandReviewAnalysis updates later.
      Background().Start(*review.hand, [waiting] { waiting->Wake(); });
      review.analysis = Background().Snapshot();
    }
  } else {
    StopHandReviewAnalysis();
    review = Review{};
  }
  frmHandReview.Visible = true;
  frmHandReview.OverDialog = overDialog;
  // Counted even when the window is already open, so a repeated request can be told from none.
  ++frmHandReview.ShowCount;
  Refill();
}

}  // namespace

void FillHandReviewForm(HandReviewForm& f, const LoggedHand* hand, const HandAnalysis& a, bool analysing,
                        int16_t step) {
  // A hand short of 52 plays is treated as none, since the texts below index plays up to 51.
  f.HasHand = hand && hand->plays.size() == kDeckSize;
  if (!f.HasHand) {
    // Emptying the form must not close the window or lose its place over the dialog, so these
    // three values outlive the reset.
    const bool visible = f.Visible, overDialog = f.OverDialog;
    const uint64_t shown = f.ShowCount;
    f = HandReviewForm{};
    f.Visible = visible;
    f.OverDialog = overDialog;
    f.ShowCount = shown;
    return;
  }
  const LoggedHand& h = *hand;
  const std::optional<DealNumber> number = NumberOfDeal(h.deal);
  f.DealLine = number ? "Deal " + DealNumberText(*number) : "Deal number not known";
  f.DealerLine = "Dealer: " + SeatName(h.deal.dealer) + ". Trumps: " + SuitWords(h.trumps) + ".";
  f.ContractLine = "Contracts: North-South " + std::to_string(h.bids[0] + h.bids[2]) + ", West-East " +
                   std::to_string(h.bids[1] + h.bids[3]) + ".";
  f.Step = std::clamp<int16_t>(step, 0, kLastStep);
  const std::array<int16_t, 13> winners = TrickWinners(h);
  FillTrickRows(f, h, a, winners);
  FillStep(f, h, a, winners);

  const int par = a.parNorthSouth;
  f.ParLine = par >= 0 ? "Par: North-South " + Tricks(par) + ", West-East " + std::to_string(13 - par)
                       : std::string("Par: not yet known");
  // Par is one figure for both sides: 8 for North-South leaves 5 for West-East. An unknown par
  // must go on as -1, as 13 - (-1) would pass for 14 tricks.
  f.ParScoresLine = ScoredAgainstPar(h, 0, par) + " " + ScoredAgainstPar(h, 1, par >= 0 ? 13 - par : -1);
  const std::string done = std::to_string(a.cardsDone) + " of 52 cards";
  if (a.Complete()) f.ProgressLine.clear();
  else if (analysing) f.ProgressLine = "Analysing: " + done;
  else f.ProgressLine = "Analysis stopped at " + done + ": the rest is not yet known.";
}

void MnuHandReview_Click() { Show(false); }

bool HandReviewFromDialog() {
  // The end-of-hand dialog is up over the hand just logged as scored.
  const std::string& title = MFormDeluxe.Label3.Caption;
  // The kind of dialog is known by its caption alone, leading blanks included, so a change to
  // either title where the dialog is put up must be made here too.
  const bool endOfHand = title == "   Scores" || title == "   Game Over";
  const LoggedHand* latest = LatestHand();
  if (!MFormDeluxe.Visible || !endOfHand || !latest || !latest->scored) return false;
  Show(true);
  return true;
}

void HandReview_Key(int16_t key) {
  if (!Open()) return;
  int16_t& k = review.step;
  // Steps stay within 0..52. Up from 6 or 8 goes to 4; Down goes from 6 to 8 and from 8 to 12.
  switch (key) {
    case game_key::kLeft: k = std::max<int16_t>(0, static_cast<int16_t>(k - 1)); break;
    case game_key::kRight: k = std::min<int16_t>(kLastStep, static_cast<int16_t>(k + 1)); break;
    // back to the end of the trick before, on to the end of the next
    case game_key::kUp: k = static_cast<int16_t>(k == 0 ? 0 : (k - 1) / 4 * 4); break;
    case game_key::kDown: k = std::min<int16_t>(kLastStep, static_cast<int16_t>((k / 4 + 1) * 4)); break;
    case game_key::kHome: k = 0; break;
    case game_key::kEnd: k = kLastStep; break;
    case game_key::kEscape: HandReview_Close(); return;
    default: return;
  }
  if (!review.hand) k = 0;
  Refill();
}

void HandReview_GoTo(int16_t step) {
  if (!Open() || !review.hand) return;
  review.step = std::clamp<int16_t>(step, 0, kLastStep);
  Refill();
}

void HandReview_Close() {
  // The analysis is for the window: it stops with it, and what it found stays.
  StopHandReviewAnalysis();
  frmHandReview.Visible = false;
  frmHandReview.OverDialog = false;
}

void FollowHandReviewAnalysis() {
  if (!Open() || !review.hand) return;
  const HandAnalysis now = Background().Snapshot();
  // The running state is compared as well: an analysis that stops without new results can still
  // change the progress line.
  if (now == review.analysis && Background().Running() == review.analysing) return;
  review.analysis = now;
  Refill();
}

// Unlike closing, this forgets the hand, its step and its results; the form is left as it was.
void ResetHandReview() {
  StopHandReviewAnalysis();
  review = Review{};
}

void StopHandReviewAnalysis() {
  Background().Stop();
  // Taken after the stop, so it holds the last results; with no hand there is nothing they could
  // belong to.
  if (review.hand) review.analysis = Background().Snapshot();
}

}  // namespace larkspur
