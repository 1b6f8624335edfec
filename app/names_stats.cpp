#include "app/names_stats.h"
#include "base/game_state.h"
#include "base/platform.h"
#include "storage/data_files.h"
#include "storage/names.h"

#include "app/startup.h"
#include "forms/forms.h"
#include "table/message_dialog.h"

namespace larkspur {

namespace {
// The default entry is always the fixed text, not the current name. Cancel keeps the name the
// player had: a prompt dismissed must not wipe what is stored. The labels follow memory before
// the file is written, so a save that fails leaves no label showing a name the game no longer
// uses.
void AskName(std::string& name, const char* prompt, const char* title, const char* defaultEntry) {
  const std::optional<std::string> answer = platform().InputBox(prompt, title, defaultEntry, kMaxNameLength);
  if (!answer) return;
  name = TidyName(*answer);
  if (&name == &game.PlayerName) game.Names[0] = game.PlayerName;
  ShowNameLabels();
  WriteNames();
}
}  // namespace

void MnuPname_Click() { AskName(game.PlayerName, "Replace name Player?", "Enter your name ", "You name please"); }

void MnuNameBot1_Click() {
  AskName(game.Names[1], "Replace West Robot with name of your choice?", "Enter name of West Bot", "West Bot");
}

void MnuNameBot2_Click() {
  AskName(game.Names[2], "Replace North Robot with name of your choice?", "Enter name of North Bot", "North Bot");
}

void MnuBot3Name_Click() {
  AskName(game.Names[3], "Replace East Robot with name of your choice?", "Enter name of East Bot", "East Bot");
}

void MnuView_Click() {
  const std::string prompt = game.PlayerName + " You are now winning " + std::to_string(game.GamesWon) +
                             " out of  " + std::to_string(game.GamesPlayed);
  if (game.GamesWon > 0.5 * game.GamesPlayed)
    MsgBoxDeluxe(prompt, "O.K", "", "", dialog_pic::kSmilingFace, "Beating 'Em");
  else MsgBoxDeluxe(prompt, "O.K", "", "", dialog_pic::kFrowningFace, "They are Winning");
}

void ErasePoints_Click() {
  MsgBoxDeluxe(game.PlayerName + " Put number of games won and total played back to zero?", "Yes Please",
               "Ooops No", "", dialog_pic::kCourtFigure, "Delete statistics?");
  if (game.DialogAnswer == 0) {
    game.GamesPlayed = 0;
    game.GamesWon = 0;
    WritePoints();
  }
}

void CmdDontShow_Click() {
  game.DontShowWelcome = kYes;
  WriteWelcome();
}

}  // namespace larkspur
