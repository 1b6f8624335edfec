#include "app/startup.h"

#include "app/app_folders.h"
#include "base/errors.h"
#include "base/game_state.h"
#include "base/platform.h"
#include "base/timings.h"
#include "core/score_sheet.h"
#include "forms/forms.h"
#include "storage/data_files.h"

namespace larkspur {

namespace {
// A data file that cannot be read is reported, and the start-up goes on with what a fresh
// installation holds, so the game stays playable. Without a data folder there is nothing to
// read, and the player has been told that once.
void ReadOrFresh(bool folderThere, void (*read)(), void (*fresh)()) {
  if (!folderThere || !Trap("Form_Load", read)) fresh();
}

void FreshSaveGame() {
  game.OurPoints = 0;
  game.TheirPoints = 0;
  game.GameOn = kNo;
}

void FreshNames() {
  game.PlayerName = "Player";
  game.Names[1] = "West Bot";
  game.Names[2] = "North Bot";
  game.Names[3] = "East Bot";
}

void FreshPoints() {
  game.GamesWon = 0;
  game.GamesPlayed = 0;
}

void FreshWelcome() { game.DontShowWelcome = kNo; }
}  // namespace

void ShowNameLabels() {
  FrmMain.LblName[0].Caption = game.PlayerName;
  FrmMain.LblName[1].Caption = game.Names[1] + "- Welcome " + game.PlayerName;
  FrmMain.LblName[2].Caption = game.Names[2] + " - Hello and Welcome " + game.PlayerName;
  FrmMain.LblName[3].Caption = game.Names[3] + " - Hi ";
}

void Form_Load() {
  FrmMainForm& f = FrmMain;
  // A data folder that cannot be written is told once, not once a file; what it holds is read.
  const DataFolderCheck folder = CheckDataFolder(platform().DataPath());
  if (!folder.problem.empty()) platform().SystemMessageBox(folder.problem, MsgIcon::Critical);
  ReadOrFresh(folder.exists, ReadSaveGame, FreshSaveGame);
  if (folder.exists) LoadScoreSheet();
  ReadOrFresh(folder.exists, ReadNames, FreshNames);
  ReadOrFresh(folder.exists, ReadPoints, FreshPoints);
  game.Names[0] = game.PlayerName;

  ShowNameLabels();
  f.LblName[1].Left = 1815;
  f.LblName[1].Top = 2400;
  f.LblName[3].Left = 8500;
  f.LblName[3].Top = 2400;
  ShowNameLabels();

  game.NormalPause = timing::kNormalPause;
  ReadOrFresh(folder.exists, ReadWelcome, FreshWelcome);

  if (IsYes(game.DontShowWelcome)) {
    f.lblTitle.Visible = false;
    f.CmdDontShow.Visible = false;
    f.LblIntro.Visible = false;
    f.LblInfo.Caption = " Press F2 for new game";
    f.Visible = true;
    f.Shape1.Visible = true;
    f.FramScores.Visible = true;
  }

  for (int i = 2; i <= kDeckSize; ++i) {
    f.Cds[i] = f.Cds[1];
    f.Cds[i].Visible = false;
  }
  f.CdsLoaded = kDeckSize;

  if (!IsYes(game.DontShowWelcome)) f.FramScores.Visible = false;

  SetItUp();
}

}  // namespace larkspur
