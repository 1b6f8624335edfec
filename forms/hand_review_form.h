#pragma once
// The hand review's window as the game sees it: the last hand played out, all four hands open,
// stepped through card by card with what each card did to its side's tricks. It never waits
// for anything: the analysis fills it in as it comes.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace larkspur {

inline constexpr const char* kHandReviewCaption = "Hand Review";
inline constexpr const char* kNoHandToReview =
    "No hand has been played out yet in this game: a hand in play is not reviewed.";

struct HandReviewTrickRow {
  std::string Text;    // as the list shows it: "3. West: 7♥ Q♥ 3♥ 5♥ - North, cost 1"
  std::string Spoken;  // the same in words
  bool Costly = false;
  int16_t JumpTo = 0;  // the step a click on the row goes to
  bool operator==(const HandReviewTrickRow&) const = default;
};

struct HandReviewForm {
  bool Visible = false;
  uint64_t ShowCount = 0;   // every opening brings the window to the front
  bool OverDialog = false;  // opened from the end-of-hand dialog: it answers before the dialog
  std::string Caption = kHandReviewCaption;
  bool HasHand = false;
  std::string NoHandText = kNoHandToReview;

  std::string DealLine;                  // "Deal 1234"
  std::string DealerLine;                // "Dealer: West Bot. Trumps: Hearts."
  std::string ContractLine;              // "Contracts: North-South 5, West-East 7."
  std::array<std::string, 4> SeatLines;  // by seat: "West Bot bid 4, won 3" (won so far at the step)

  int16_t Step = 0;                           // cards shown played, 0..52
  std::array<std::vector<int16_t>, 4> Hands;  // by seat: the cards still held, left to right
  std::array<int16_t, 4> TrickCards{};        // by seat: the trick in progress, 0 for none
  int16_t TrickLeader = -1;                   // who led it; -1 at the start
  int16_t JustPlayed = 0;                     // the card of the step, 0 at the start
  int16_t JustPlayedBy = -1;
  bool JustPlayedCostly = false;
  int16_t JustPlayedCost = 0;  // tricks it gave away against best play
  std::string StepLine;        // the card of the step and its before and after, in words
  std::string Spoken;          // what a screen reader says on stepping here

  std::vector<HandReviewTrickRow> Tricks;  // the 13 tricks
  int16_t CurrentTrick = -1;               // the row of the step's trick; -1 at the start

  std::string ParLine;        // "Par: North-South 8 tricks, West-East 5"
  std::string ParScoresLine;  // the contracts scored against par
  std::string ProgressLine;   // "Analysing: 23 of 52 cards", empty once done
  bool operator==(const HandReviewForm&) const = default;
};

extern HandReviewForm frmHandReview;

}  // namespace larkspur
