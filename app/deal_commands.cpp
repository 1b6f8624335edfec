#include "app/deal_commands.h"

#include <string>

#include "base/game_state.h"
#include "base/platform.h"
#include "core/deal.h"
#include "core/driver.h"
#include "core/hand_log.h"
#include "core/score_sheet.h"
#include "forms/forms.h"
#include "table/message_dialog.h"

namespace larkspur {

namespace {

// Room for the longest number with a blank or comma between every three digits, and some.
constexpr size_t kMaxDealEntry = 60;

// What the player typed, shown back short and on one line.
std::string Excerpt(const std::string& text) {
  constexpr size_t kMax = 40;
  std::string out;
  for (char c : text) {
    if (out.size() >= kMax) {
      while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xC0) == 0x80) out.pop_back();
      if (!out.empty() && (static_cast<unsigned char>(out.back()) & 0x80) != 0) out.pop_back();
      return out + "...";
    }
    out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
  }
  return out;
}

// Points won or a hand scored would be lost by starting afresh.
bool GameWorthKeeping() {
  return IsYes(game.GameOn) && (game.OurPoints != 0 || game.TheirPoints != 0 || !ScoreSheetRows().empty());
}

}  // namespace

void PlayNumberedDeal(const NumberedDeal& deal) {
  if (GameWorthKeeping()) {
    MsgBoxDeluxe(game.PlayerName +
                     " you are in the middle of a game. This deal starts a new game, and the game in progress "
                     "will not be counted.",
                 "Play Deal", "Carry On", "", dialog_pic::kCourtFigure, "Start a New Game?");
    if (game.DialogAnswer != 0) return;
  }
  // A new game, as after a game's end: no points, no rows, the bar as at the start.
  game.OurPoints = 0;
  game.TheirPoints = 0;
  game.GameOn = kNo;
  FrmMain.StatusBar1.Panels[2].Text = "Your Team Points";
  FrmMain.StatusBar1.Panels[3].Text = "Their Team Points:-";
  NewScoreSheet();
  PlanNextDeal(deal);
  RequestDeal();
}

void MnuPlayDeal_Click() {
  std::string prompt = "Type the number of the deal to play.";
  std::string entry;
  if (const LoggedHand* h = LatestHand())
    if (const std::optional<DealNumber> n = NumberOfDeal(h->deal)) entry = DealNumberText(*n);
  for (;;) {
    const std::optional<std::string> answer = platform().InputBox(prompt, "Play Deal", entry, kMaxDealEntry);
    if (!answer) return;
    if (const std::optional<DealNumber> n = ParseDealNumber(*answer)) {
      if (const std::optional<NumberedDeal> deal = DealOfNumber(*n)) return PlayNumberedDeal(*deal);
    }
    prompt = "\"" + Excerpt(*answer) + "\" is not a deal number. Type a whole number from 1 to " +
             DealNumberText(kDealCount) + ".";
    entry = *answer;
  }
}

void MnuReplayDeal_Click() {
  const LoggedHand* h = LatestHand();
  if (!h) {
    MsgBoxDeluxe("No deal has been played yet, so there is none to replay.", "O.K.", "", "",
                 dialog_pic::kCourtFigure, "Replay This Deal");
    return;
  }
  PlayNumberedDeal(h->deal);
}

}  // namespace larkspur
