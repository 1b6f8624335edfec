#include "app/commands.h"

#include <exception>
#include <string>

#include "base/game_state.h"
#include "core/driver.h"
#include "core/score_sheet.h"
#include "forms/forms.h"
#include "storage/data_files.h"
#include "table/message_dialog.h"

namespace larkspur {

namespace {

void AskReallyExit() {
  MsgBoxDeluxe(game.PlayerName + " you are in the middle of a game, do you really wish to exit?", "Yes Exit",
               "Carry On", "", dialog_pic::kCourtFigure, "Really Exit?");
}

// A SaveGame.dat that cannot be read leaves the values in memory as they were.
bool ReadSavedGame() {
  try {
    ReadSaveGame();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

void MnuNew_Click() { RequestDeal(); }

void MnuLoad_Click() {
  const bool read = ReadSavedGame();
  // The sheet goes with the values read; a file that could not be read left both as they were.
  if (read) LoadScoreSheet();
  if (read && game.OurPoints != 0 && game.TheirPoints != 0 && IsYes(game.GameOn)) {
    FrmMain.StatusBar1.Panels[2].Text = "Your team points " + std::to_string(game.OurPoints);
    FrmMain.StatusBar1.Panels[3].Text = "Their team points " + std::to_string(game.TheirPoints);
    RequestDeal();
  }
  MsgBoxDeluxe("You do not have a saved game. New game will start automatically", "O.K.", "", "",
               dialog_pic::kCourtFigure, "No saved game");
  RequestDeal();
}

// "&Save Game" has no action: the game is saved only from the end-of-hand dialog.
void MnuSave_Click() {}

void MnuExit_Click() {
  if (IsYes(game.GameOn)) {
    AskReallyExit();
    if (game.DialogAnswer == 0) UnloadAllForms();
    return;
  }
  UnloadAllForms();
}

void Form_QueryUnload(int16_t& cancel, int16_t unloadMode) {
  if (unloadMode != 0) UnloadAllForms();
  AskReallyExit();
  if (game.DialogAnswer == 0) UnloadAllForms();
  cancel = kYes;
}

}  // namespace larkspur
