/*
 * Builds the score sheet on demand by joining two sources: the rows loaded with a saved game, kept
 * in earlierRows, and the scored hands of the hand log. The joined rows are what is saved and what
 * fills the form, so nothing has to keep a third copy in step. Loading clears both sources first,
 * then takes the file's rows only if they add up and end on the totals of the game just loaded, so
 * the game must be read before the sheet. Changes reach an open form through ScoreSheetChanged.
 */
#include "core/score_sheet.h"

#include <array>
#include <limits>
#include <optional>
#include <string>

#include "base/errors.h"
#include "base/game_state.h"
#include "core/bidding_round.h"
#include "core/deal_number.h"
#include "core/hand_log.h"
#include "core/scoring.h"
#include "forms/score_sheet_form.h"

namespace larkspur {

namespace {

// Filled only by LoadScoreSheet and emptied by NewScoreSheet. Hands of this session stay in the
// hand log and are not copied here, or they would show twice.
std::vector<ScoreSheetRow> earlierRows;

std::string DealText(const NumberedDeal& deal) {
  const std::optional<DealNumber> n = NumberOfDeal(deal);
  return n ? DealNumberText(*n) : std::string();
}

// The hand's number comes from the caller, so that this session's hands number on from the loaded
// ones.
ScoreSheetRow RowOf(const LoggedHand& h, int16_t hand) {
  ScoreSheetRow r;
  r.hand = hand;
  r.deal = DealText(h.deal);
  r.trumps = h.trumps;
  r.bids = h.bids;
  r.tricks = h.tricks;
  r.ourScore = h.ourScore;
  r.theirScore = h.theirScore;
  r.ourTotal = h.ourTotal;
  r.theirTotal = h.theirTotal;
  return r;
}

// One more than the last row's number, or 1 for an empty sheet. At the largest int16_t the number
// repeats instead of overflowing.
int16_t NextHand(const std::vector<ScoreSheetRow>& rows) {
  if (rows.empty()) return 1;
  const int16_t last = rows.back().hand;
  return last < std::numeric_limits<int16_t>::max() ? static_cast<int16_t>(last + 1) : last;
}

// What only the game knows of a row: the number is a deal, trumps follow its dealer, the
// scores follow from the bids and tricks, and each total from the one before.
void CheckGameRows(const std::vector<ScoreSheetRow>& rows, const std::string& path) {
  // Null until the first row has passed, since that row has no earlier total to be checked
  // against.
  const ScoreSheetRow* before = nullptr;
  for (const ScoreSheetRow& r : rows) {
    const std::string where = path + " does not add up at hand " + std::to_string(r.hand);
    const std::optional<DealNumber> number = ParseDealNumber(r.deal);
    const std::optional<NumberedDeal> deal = number ? DealOfNumber(*number) : std::nullopt;
    if (!deal || r.trumps != TrumpsOfDealer(deal->dealer)) throw GameError(err::kInvalidCall, where);
    // Seats 0 and 2 are one team and 1 and 3 the other. Bids of 3 and 4 make a contract of 7,
    // scored against the tricks both partners took together.
    const int16_t ourScore =
        HandScore(static_cast<int16_t>(r.bids[0] + r.bids[2]), static_cast<int16_t>(r.tricks[0] + r.tricks[2]));
    const int16_t theirScore =
        HandScore(static_cast<int16_t>(r.bids[1] + r.bids[3]), static_cast<int16_t>(r.tricks[1] + r.tricks[3]));
    if (r.ourScore != ourScore || r.theirScore != theirScore) throw GameError(err::kInvalidCall, where);
    // AddPoints is used, not a plain sum, so that a total held at the limit during play also
    // passes here. After a total of 120, a score of 72 must give 192.
    if (before && (r.ourTotal != AddPoints(before->ourTotal, r.ourScore) ||
                   r.theirTotal != AddPoints(before->theirTotal, r.theirScore)))
      throw GameError(err::kInvalidCall, where);
    // A first row numbered 1 opens the game, so its totals are its scores. A sheet that starts at
    // a later number has totals that cannot be checked from here.
    if (!before && r.hand == 1 && (r.ourTotal != r.ourScore || r.theirTotal != r.theirScore))
      throw GameError(err::kInvalidCall, where);
    before = &r;
  }
}

// The suit's name as the deck has it.
std::string SuitName(int16_t suit) { return IsSuit(suit) ? game.Cards[SuitBlockStart(suit)].SuitName : ""; }

// A row keeps no dealer of its own, so the dealer is worked out again from the deal number. Text
// that gives no deal gives an empty name.
std::string DealerName(const std::string& deal) {
  const std::optional<DealNumber> number = ParseDealNumber(deal);
  const std::optional<NumberedDeal> d = number ? DealOfNumber(*number) : std::nullopt;
  return d ? SeatName(d->dealer) : std::string();
}

// Adds no plus sign: 72 stays 72, and only a negative number carries a sign.
std::string Signed(int16_t n) { return std::to_string(n); }

}  // namespace

std::vector<ScoreSheetRow> ScoreSheetRows() {
  std::vector<ScoreSheetRow> rows = earlierRows;
  // NextHand looks at the rows gathered so far, so each hand added moves the number on: after
  // loaded rows ending at 4, two scored hands become 5 and 6. A hand still in play is left out.
  for (const LoggedHand& h : handLog.hands)
    if (h.scored) rows.push_back(RowOf(h, NextHand(rows)));
  return rows;
}

void NewScoreSheet() {
  earlierRows.clear();
  ClearHandLog();
  ScoreSheetChanged();
}

// Writes the loaded rows again along with the new ones, so the file holds the whole game and not
// just this session. A failure passes on to the caller.
void SaveScoreSheet() { WriteScoreSheetFile(ScoreSheetRows()); }

void LoadScoreSheet() {
  // Clearing first means that each early return below leaves an empty sheet, not the rows of the
  // game played before.
  NewScoreSheet();
  if (!IsYes(game.GameOn)) return;
  std::vector<ScoreSheetRow> rows;
  try {
    // Read into a local, so a file that fails partway leaves earlierRows empty.
    rows = ReadScoreSheetFile(CheckGameRows);
  } catch (const GameError&) {
    return;
  }
  // Totals other than the saved ones: the sheet of another save, not damaged but not this game's.
  if (!rows.empty() && (rows.back().ourTotal != game.OurPoints || rows.back().theirTotal != game.TheirPoints))
    return;
  earlierRows = std::move(rows);
  ScoreSheetChanged();
}

void FillScoreSheetForm() {
  ScoreSheetForm& f = frmScoreSheet;
  // The deal's long number last, so a narrow screen shows the hand's play first.
  f.Headers = {"Hand",
               "Dealer",
               "Trumps",
               SeatName(kPlayer) + " bid",
               SeatName(kWest) + " bid",
               SeatName(kNorth) + " bid",
               SeatName(kEast) + " bid",
               "Your tricks",
               "Their tricks",
               "Your score",
               "Their score",
               "Your total",
               "Their total",
               "Deal"};
  // Cells and RowTexts are refilled together, one entry each for a hand, so the same index means
  // the same hand in both.
  f.Cells.clear();
  f.RowTexts.clear();
  const std::vector<ScoreSheetRow> rows = ScoreSheetRows();
  for (const ScoreSheetRow& r : rows) {
    const int16_t ourTricks = static_cast<int16_t>(r.tricks[0] + r.tricks[2]);
    const int16_t theirTricks = static_cast<int16_t>(r.tricks[1] + r.tricks[3]);
    const std::string dealer = DealerName(r.deal);
    // The fourteen cells must keep the order of Headers, as must those of the hand in play below.
    f.Cells.push_back({std::to_string(r.hand), dealer, SuitName(r.trumps), Signed(r.bids[0]), Signed(r.bids[1]),
                       Signed(r.bids[2]), Signed(r.bids[3]), Signed(ourTricks), Signed(theirTricks),
                       Signed(r.ourScore), Signed(r.theirScore), Signed(r.ourTotal), Signed(r.theirTotal), r.deal});
    f.RowTexts.push_back("Hand " + std::to_string(r.hand) + ", deal " + r.deal + ", " + dealer + " dealt, " +
                         SuitName(r.trumps) + " trumps. Bids: " + SeatName(kPlayer) + " " + Signed(r.bids[0]) +
                         ", " + SeatName(kWest) + " " + Signed(r.bids[1]) + ", " + SeatName(kNorth) + " " +
                         Signed(r.bids[2]) + ", " + SeatName(kEast) + " " + Signed(r.bids[3]) +
                         ". Tricks: your team " + Signed(ourTricks) + ", theirs " + Signed(theirTricks) +
                         ". Scores: your team " + Signed(r.ourScore) + ", total " + Signed(r.ourTotal) +
                         "; theirs " + Signed(r.theirScore) + ", total " + Signed(r.theirTotal) + ".");
  }
  // The hand in play has its number and trumps from the deal on, each bid as it is made; the
  // rest comes when it ends.
  const LoggedHand* latest = LatestHand();
  if (latest && !latest->scored) {
    // The rows leave this hand out, so the next number is its own, and it keeps that number once
    // scored.
    const std::string hand = std::to_string(NextHand(rows));
    const std::string deal = DealText(latest->deal);
    const std::string dealer = SeatName(latest->deal.dealer);
    std::array<std::string, 4> bids;
    std::string bidText;
    for (int16_t s = 0; s < 4; ++s) {
      const int16_t bid = latest->bids[static_cast<size_t>(s)];
      // A bid not yet made is 0 or less; its cell stays blank and the text leaves the seat out.
      if (bid <= 0) continue;
      bids[static_cast<size_t>(s)] = Signed(bid);
      bidText += (bidText.empty() ? " Bids: " : ", ") + SeatName(s) + " " + Signed(bid);
    }
    // The six blanks stand for tricks, scores and totals, and keep the deal in the last column.
    f.Cells.push_back(
        {hand, dealer, SuitName(latest->trumps), bids[0], bids[1], bids[2], bids[3], "", "", "", "", "", "", deal});
    f.RowTexts.push_back("Hand " + hand + " in play, deal " + deal + ", " + dealer + " dealt, " +
                         SuitName(latest->trumps) + " trumps." + (bidText.empty() ? "" : bidText + "."));
  }
  // Set after the hand in play is added, so the note shows only when there is no row at all.
  f.Note = f.Cells.empty() ? kNoHandYet : "";
}

void ScoreSheetChanged() {
  // A hidden form is not refilled and keeps its old cells, so FillScoreSheetForm has to run when
  // it is opened.
  if (frmScoreSheet.Visible) FillScoreSheetForm();
}

}  // namespace larkspur
