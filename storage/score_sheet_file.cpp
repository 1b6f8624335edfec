/*
 * Turns score-sheet rows into the text of ScoreSheet.dat and back, refusing text whose rows break
 * the rules checked here. ScoreSheetText puts out a head line and then a line for each row.
 * ParseScoreSheet reads the head for the row count, reads the same bytes again with a layout of
 * that length, and passes each row to CheckRow. The order of a row's fields is held by the writer,
 * the layout and the reading loop, and these must change together.
 */
#include "storage/score_sheet_file.h"

#include <array>
#include <string_view>

#include "base/errors.h"
#include "base/game_state.h"
#include "storage/data_files.h"
#include "storage/record.h"

namespace larkspur {

namespace {

// Title and version are compared exactly on reading, so a file written with another value of
// either is refused.
constexpr const char* kTitle = "Larkspur score sheet";
constexpr int16_t kVersion = 1;
constexpr std::array kHeadLayout = {FieldKind::Text, FieldKind::Number, FieldKind::Number};
// Hand, deal and trumps, then four bids, four counts of tricks and four scores: 3 + 4 + 4 + 4 =
// 15.
constexpr size_t kRowFields = 15;
// The longest deal number has 30 digits.
constexpr size_t kMaxDealDigits = 40;

// Refusals made here share one error code; missing or malformed fields have already thrown from
// ParseRecord with codes of their own.
[[noreturn]] void Refuse(const std::string& source, const std::string& why) {
  throw GameError(err::kInvalidCall, "Invalid procedure call or argument: " + source + " " + why);
}

bool InRange(int16_t v, int lo, int hi) { return v >= lo && v <= hi; }

void CheckRow(const ScoreSheetRow& r, int16_t expectedHand, const std::string& source) {
  const std::string where = "hand " + std::to_string(expectedHand);
  if (r.hand != expectedHand) Refuse(source, "numbers a hand " + std::to_string(r.hand) + " after " + where);
  // The deal is kept as text since so long a number fits no integer field; a sign or a blank in it
  // is refused too.
  if (r.deal.empty() || r.deal.size() > kMaxDealDigits ||
      r.deal.find_first_not_of("0123456789") != std::string::npos)
    Refuse(source, "holds no deal number for " + where);
  if (!InRange(r.trumps, kDiamonds, kSpades)) Refuse(source, "holds no suit of trumps for " + where);
  int tricks = 0;
  for (size_t s = 0; s < 4; ++s) {
    if (!InRange(r.bids[s], 1, 13) || !InRange(r.tricks[s], 0, 13))
      Refuse(source, "holds a bid or a count of tricks no hand has for " + where);
    tricks += r.tricks[s];
  }
  if (tricks != 13) Refuse(source, "holds tricks that are not thirteen for " + where);
  for (int16_t v : {r.ourScore, r.theirScore, r.ourTotal, r.theirTotal})
    if (!InRange(v, -kTotalLimit, kTotalLimit)) Refuse(source, "holds points no game reaches for " + where);
}

}  // namespace

std::string ScoreSheetText(const std::vector<ScoreSheetRow>& rows) {
  // With 512 rows, first is 12 and the head says 500. The test also keeps the unsigned subtraction
  // from wrapping when there are fewer rows than the limit.
  const size_t first = rows.size() > kMaxScoreSheetRows ? rows.size() - kMaxScoreSheetRows : 0;
  std::string text =
      RecordWriter().Text(kTitle).Number(kVersion).Number(static_cast<int16_t>(rows.size() - first)).Line();
  for (size_t i = first; i < rows.size(); ++i) {
    const ScoreSheetRow& r = rows[i];
    RecordWriter w;
    w.Number(r.hand).Text(r.deal).Number(r.trumps);
    for (int16_t b : r.bids) w.Number(b);
    for (int16_t t : r.tricks) w.Number(t);
    w.Number(r.ourScore).Number(r.theirScore).Number(r.ourTotal).Number(r.theirTotal);
    text += w.Line();
  }
  return text;
}

std::vector<ScoreSheetRow> ParseScoreSheet(const std::string& bytes, const std::string& source) {
  const std::vector<FieldValue> head = ParseRecord(bytes, kHeadLayout, source);
  if (head[0].text != kTitle || head[1].number != kVersion) Refuse(source, "is not a score sheet this game reads");
  const int16_t count = head[2].number;
  // Checked before the count sizes the layout, which therefore holds at most 3 + 500 * 15 = 7503
  // fields.
  if (count < 0 || static_cast<size_t>(count) > kMaxScoreSheetRows)
    Refuse(source, "holds " + std::to_string(count) + " hands, more than a score sheet keeps");

  std::vector<FieldKind> layout(kHeadLayout.begin(), kHeadLayout.end());
  for (int16_t i = 0; i < count; ++i) {
    layout.push_back(FieldKind::Number);
    layout.push_back(FieldKind::Text);
    layout.insert(layout.end(), kRowFields - 2, FieldKind::Number);
  }
  const std::vector<FieldValue> v = ParseRecord(bytes, layout, source);
  std::vector<ScoreSheetRow> rows;
  rows.reserve(static_cast<size_t>(count));
  size_t at = kHeadLayout.size();
  for (int16_t i = 0; i < count; ++i) {
    ScoreSheetRow r;
    r.hand = v[at++].number;
    r.deal = v[at++].text;
    r.trumps = v[at++].number;
    for (int16_t& b : r.bids) b = v[at++].number;
    for (int16_t& t : r.tricks) t = v[at++].number;
    r.ourScore = v[at++].number;
    r.theirScore = v[at++].number;
    r.ourTotal = v[at++].number;
    r.theirTotal = v[at++].number;
    // The rows kept are the game's last ones: the first may be any hand, the rest follow it.
    if (i == 0 && r.hand < 1) Refuse(source, "numbers its first hand " + std::to_string(r.hand));
    // The first row is compared with its own number, so that test cannot refuse it; after a row
    // for hand 13, one numbered 15 is refused because 14 is expected.
    CheckRow(r, i == 0 ? r.hand : static_cast<int16_t>(rows.back().hand + 1), source);
    rows.push_back(std::move(r));
  }
  return rows;
}

void WriteScoreSheetFile(const std::vector<ScoreSheetRow>& rows) {
  WriteDataRecord(kScoreSheetFile, ScoreSheetText(rows));
}

std::vector<ScoreSheetRow> ReadScoreSheetFile(void (*check)(const std::vector<ScoreSheetRow>& rows,
                                                            const std::string& path)) {
  std::vector<ScoreSheetRow> rows;
  // Parsing and the caller's check both run inside the callback, so a refusal by either is thrown
  // while ReadDataRecord is still handling the file.
  ReadDataRecord(kScoreSheetFile, [&](std::string_view bytes, const std::string& path) {
    rows = ParseScoreSheet(std::string(bytes), path);
    if (check) check(rows, path);
  });
  return rows;
}

}  // namespace larkspur
