#include "core/scoring.h"

#include <algorithm>
#include <limits>
#include <string>

#include "base/errors.h"
#include "base/game_state.h"
#include "base/observer.h"
#include "base/platform.h"
#include "core/driver.h"
#include "core/hand_log.h"
#include "core/score_sheet.h"
#include "forms/forms.h"
#include "rules/card_rules.h"
#include "storage/data_files.h"
#include "table/message_dialog.h"

namespace larkspur {

namespace {

// The statistics stop at the largest count the file holds rather than wrapping to negative.
void CountGame(int16_t& count) {
  if (count < std::numeric_limits<int16_t>::max()) ++count;
}

constexpr const char* kGameNotSaved = "The game could not be saved, so it goes on.";
constexpr const char* kStatisticsNotSaved = "The statistics could not be saved, so the game goes on.";
constexpr const char* kEndNotSaved =
    "The end of this game could not be saved, so the statistics were left as they were.";
constexpr const char* kCountNotSaved = "The statistics could not be saved.";
constexpr const char* kSheetNotSaved =
    "The score sheet could not be saved: the game is saved, and its sheet starts empty when it is loaded.";

// A write that fails is told as the save failing, with the file and the reason; the game
// carries on from what it holds.
bool Saved(void (*write)(), const char* failure) {
  try {
    write();
    return true;
  } catch (const GameError& e) {
    platform().SystemMessageBox(std::string(failure) + "\r\n" + e.Description(), MsgIcon::Critical);
    return false;
  }
}

std::string ScoresMessage(int16_t ourScore, int16_t theirScore) {
  return game.PlayerName + " and " + game.Names[2] + " have scored " + std::to_string(ourScore) +
         " for this hand making a total score todate of " + std::to_string(game.OurPoints) + " and  " +
         game.Names[1] + " and " + game.Names[3] + " score this hand is " + std::to_string(theirScore) +
         " their total score todate is  " + std::to_string(game.TheirPoints) + " " +
         " Total score not reached, or scores are the same. Click Next Hand or Save and Exit";
}

std::string WonMessage() {
  return "Well done, you and your partner won that game with a total score of " + std::to_string(game.OurPoints) +
         " against their total  team score of " + std::to_string(game.TheirPoints) +
         ". See statistics for number of games won or lost. Click on New Game or Exit to leave.";
}

std::string LostMessage() {
  return "Unfortunately the enemy won that game with a score of " + std::to_string(game.TheirPoints) +
         " against your team score of  " + std::to_string(game.OurPoints) +
         ". See statistics for number of games won or lost. Click on New Game or Exit to leave.";
}

}  // namespace

// A total stops at the limit rather than failing the hand: every hand scores, however long
// the game runs.
int16_t AddPoints(int16_t total, int16_t score) {
  return static_cast<int16_t>(std::clamp<int>(total + score, -kTotalLimit, kTotalLimit));
}

int16_t HandScore(int16_t bid, int16_t made) { return static_cast<int16_t>(ContractScore(bid, made)); }

bool GameIsOver(int16_t ourPoints, int16_t theirPoints) {
  return (ourPoints >= kTargetPoints || theirPoints >= kTargetPoints) && ourPoints != theirPoints;
}

void ScoreHand() {
  StatusBar& bar = FrmMain.StatusBar1;
  const int16_t ourScore = HandScore(game.OurBid, static_cast<int16_t>(game.TricksWon[0] + game.TricksWon[2]));
  game.OurPoints = AddPoints(game.OurPoints, ourScore);
  bar.Panels[2].Text = "Your team points:- " + std::to_string(game.OurPoints);
  const int16_t theirScore = HandScore(game.TheirBid, static_cast<int16_t>(game.TricksWon[1] + game.TricksWon[3]));
  game.TheirPoints = AddPoints(game.TheirPoints, theirScore);
  bar.Panels[3].Text = "Their team points:- " + std::to_string(game.TheirPoints);
  LogHandScored(ourScore, theirScore);
  ScoreSheetChanged();
  if (observer) observer->HandScored(ourScore, theirScore);

  if (!GameIsOver(game.OurPoints, game.TheirPoints)) {
    // A save that fails leaves the game as it was, and the player chooses again.
    for (;;) {
      MsgBoxDeluxe(ScoresMessage(ourScore, theirScore), "Next Hand", "Save and Exit", "", dialog_pic::kCourtFigure,
                   "Scores");
      if (game.DialogAnswer == 0) return DealAfterThisHand();
      game.GameOn = kYes;
      if (Saved(WriteSaveGame, kGameNotSaved) && Saved(WritePoints, kStatisticsNotSaved)) {
        // The game is saved without its sheet all the same: the sheet only looks back.
        Saved(SaveScoreSheet, kSheetNotSaved);
        UnloadAllForms();
      }
    }
  }

  game.GameOn = kNo;
  if (game.OurPoints > game.TheirPoints) {
    CountGame(game.GamesWon);
    CountGame(game.GamesPlayed);
    MsgBoxDeluxe(WonMessage(), "New Game", "Exit", "", dialog_pic::kSmilingFace, "Game Over");
  } else {
    CountGame(game.GamesPlayed);
    MsgBoxDeluxe(LostMessage(), "New Game", "Exit", "", dialog_pic::kFrowningFace, "Game Over");
  }
  if (observer) observer->GameEnded();
  game.GameOn = kNo;
  game.OurPoints = 0;
  game.TheirPoints = 0;
  // The finished game leaves SaveGame.dat before it is counted in Points.dat: whichever write
  // fails, the game is never resumed after being counted, so never counted twice.
  if (Saved(WriteSaveGame, kEndNotSaved)) Saved(WritePoints, kCountNotSaved);
  if (game.DialogAnswer == 0) return DealAfterThisHand();
  UnloadAllForms();
}

}  // namespace larkspur
