// Renders the main window and the message dialog offscreen into PNG files, to look at them.
//   screenshots [output folder]   (default: the current folder)
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/events.h"
#include "core/driver.h"
#include "app/startup.h"

#include "base/game_state.h"
#include "base/platform.h"
#include "forms/forms.h"
#include "table/hand_layout.h"
#include "table/message_dialog.h"
#include "ui/qt/main_window.h"
#include "ui/qt/message_dialog_view.h"
#include "ui/qt/qt_convert.h"
#include "ui/qt/qt_platform.h"
#include "ui/qt/view_sync.h"

using namespace larkspur;

namespace {

QString g_out;

bool Save(QWidget* w, const char* name, QRect part = QRect(QPoint(0, 0), QSize(-1, -1))) {
  SyncViews();
  QCoreApplication::processEvents();
  const QString path = QDir(g_out).filePath(name);
  const bool ok = w->grab(part).save(path);
  std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
  return ok;
}

// The window as start-up leaves it, with the fresh-install names.
void Opening(bool dontShowWelcome) {
  ResetForms();
  game = GameState{};
  game.PlayerName = "Player";
  game.Names = {"Player", "West Bot", "North Bot", "East Bot"};
  game.DontShowWelcome = ToFlag(dontShowWelcome);
  FrmMainForm& f = FrmMain;
  f.LblName[0].Caption = game.PlayerName;
  f.LblName[1].Caption = game.Names[1] + "- Welcome " + game.PlayerName;
  f.LblName[2].Caption = game.Names[2] + " - Hello and Welcome " + game.PlayerName;
  f.LblName[3].Caption = game.Names[3] + " - Hi ";
  f.LblName[1].Left = 1815;
  f.LblName[1].Top = 2400;
  f.LblName[3].Left = 8500;
  f.LblName[3].Top = 2400;
  if (dontShowWelcome) {
    f.lblTitle.Visible = false;
    f.CmdDontShow.Visible = false;
    f.LblIntro.Visible = false;
    f.LblInfo.Caption = " Press F2 for new game";
    f.Shape1.Visible = true;
    f.FramScores.Visible = true;
  } else {
    f.FramScores.Visible = false;
  }
  for (int i = 2; i <= 52; ++i) {
    f.Cds[i] = f.Cds[1];
    f.Cds[i].Visible = false;
  }
  f.Cds[1].Visible = false;
  f.CdsLoaded = 52;
  f.Visible = true;
  SetItUp();
}

// A hand in the middle of its play: a fixed deal, one trick on the table, some won.
void MidHand() {
  Opening(true);
  FrmMainForm& f = FrmMain;
  for (int i = 1; i <= 52; ++i) {
    game.Cards[i].Place = static_cast<int16_t>((i - 1) % 4);
    f.Cds[i].Visible = true;
    BringToFront(f.Cds[i]);
  }
  f.LblName[1].Caption = game.Names[1];
  f.LblName[2].Caption = game.Names[2];
  f.LblName[3].Caption = game.Names[3];
  f.LblInfo.Caption = "";
  // Three tricks gone: cards out of every hand.
  for (int i : {1, 2, 3, 4, 13, 14, 15, 16, 41, 42, 43, 44}) {
    game.Cards[i].Place = kNoHand;
    f.Cds[i].Visible = false;
  }
  DisplayPlayerHand();
  DisplayWestHand();
  DisplayNorthHand();
  DisplayEastHand();
  // The fourth trick: West led, North and East followed, the Player is to play.
  struct OnTable {
    int card;
    double left, top;
  };
  for (OnTable t : {OnTable{30, 3000, 3720}, OnTable{31, 5040, 2880}, OnTable{32, 7080, 3720}}) {
    game.Cards[t.card].Place = kNoHand;
    SetPicture(f.Cds[t.card], static_cast<int16_t>(t.card));
    f.Cds[t.card].Left = t.left;
    f.Cds[t.card].Top = t.top;
  }
  DisplayWestHand();
  DisplayNorthHand();
  DisplayEastHand();
  f.ImgBackNorth[1].Visible = true;
  f.ImgBackP[1].Visible = true;
  f.ImgBackP[2].Visible = true;
  f.LblTrumps.Visible = true;
  f.LblTrumps.Caption = "Trumps";
  f.imgtrumps.Visible = true;
  SetPicture(f.imgtrumps, pic::kTrumpHearts);
  f.imgtrumps.Width = 615;
  f.imgtrumps.Height = 495;
  f.LblNBid.Caption = "4";
  f.LblPBid.Caption = "3";
  f.LblPNBid.Caption = "7";
  f.LblWBid.Caption = "3";
  f.LblEBid.Caption = "2";
  f.LblWEBid.Caption = "5";
  f.LblNTricks.Caption = "1";
  f.LblPTricks.Caption = "2";
  f.LblPNMade.Caption = "3";
  f.LstCardsPlayed.AddItem("West Bot played Two  of  Diamonds");
  f.LstCardsPlayed.AddItem("North Bot played Six  of  Diamonds");
  f.LstCardsPlayed.AddItem("East Bot played Ten  of  Diamonds");
  f.LstCardsPlayed.AddItem("Player played Ace  of  Diamonds");
  f.LstCardsPlayed.AddItem("------------------------------");
  f.LstCardsPlayed.AddItem("West Bot played Five  of  Hearts");
  f.LstCardsPlayed.AddItem("North Bot played Six  of  Hearts");
  f.LstCardsPlayed.AddItem("East Bot played Seven  of  Hearts");
  f.StatusBar1.Panels[2].Text = "Your Team Points:-  47";
  f.StatusBar1.Panels[3].Text = "Their Team Points:-  -20";
  f.LblInfo.Visible = true;
  f.LblInfo.Caption = "Player it is your turn, please click on a card to play";
  BringToFront(f.LblInfo);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  InstallFontSubstitutions();
  g_out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
  QDir().mkpath(g_out);

  QtPlatform qt(/*muted=*/true);
  SetPlatform(&qt);
  qt.SetEventHandler(DispatchEvent);
  ResetForms();
  MainWindow window;
  MessageDialogView dialog(&window);
  qt.SetModalView(ModalForm::MessageDialog, &dialog);
  bool ok = true;

  Opening(false);
  ok &= Save(&window, "welcome.png");
  Opening(true);
  ok &= Save(&window, "empty_table.png");
  MidHand();
  ok &= Save(&window, "mid_hand.png");
  // The overlapped edges up close (run with QT_SCALE_FACTOR=3 to see them at a high ratio).
  ok &= Save(window.ClientArea(), "hand_detail.png", QRect(140, 440, 340, 130));
  ok &= Save(window.ClientArea(), "west_detail.png", QRect(80, 190, 120, 180));
  ok &= Save(window.ClientArea(), "info_detail.png", QRect(180, 550, 440, 60));
  FrmMain.FramBids.Visible = true;
  BringToFront(FrmMain.FramBids);
  ok &= Save(&window, "bidding.png");
  FrmMain.FramBids.Visible = false;

  // The dialog through its real path: shown modal, grabbed, then answered by a click.
  qt.modal_shown_hook = [&](ModalForm, QWidget*) {
    ok &= Save(&dialog, "dialog_two_buttons.png");
    platform().Post(Simple(EventKind::DialogClick, 1));
  };
  MsgBoxDeluxe("Player Put number of games won and total played back to zero?", "Yes Please", "Ooops No", "", 3,
               "Delete statistics?");
  qt.modal_shown_hook = [&](ModalForm, QWidget*) {
    ok &= Save(&dialog, "dialog_scores.png");
    platform().Post(Simple(EventKind::DialogClick, 0));
  };
  MsgBoxDeluxe("Player and North Bot have scored 42 for this hand making a total score todate of 89 and  West "
               "Bot and East Bot score this hand is -30 their total score todate is  -20  Total score not "
               "reached, or scores are the same. Click Next Hand or Save and Exit",
               "Next Hand", "Save and Exit", "", 3, "Scores");

  // A real hand: F2, the deal, the robots' bids; the shots are taken by a stand-in player
  // who looks at the table whenever the game waits for them, then leaves.
  QTemporaryDir data;
  for (auto [name, text] : {std::pair{"SaveGame.dat", "0,0,#FALSE#\r\n"},
                            std::pair{"Names2.dat", "\"Player\",\"West Bot\",\"North Bot\",\"East Bot\"\r\n"},
                            std::pair{"Points.dat", "0,0\r\n"}, std::pair{"Welcome.dat", "#TRUE#\r\n"}})
    std::ofstream(QDir(data.path()).filePath(name).toStdString(), std::ios::binary) << text;
  qt.SetFolders(data.path().toStdString(), data.path().toStdString());
  qt.message_box_hook = [](const std::string&, MsgIcon) {};
  ResetForms();
  game = GameState{};
  Form_Load();
  FrmMain.Visible = true;
  bool bidShot = false, playShot = false;
  QTimer player;
  QObject::connect(&player, &QTimer::timeout, [&] {
    if (!bidShot && FrmMain.FramBids.Visible) {
      bidShot = true;
      ok &= Save(&window, "game_bidding.png");
      platform().Post(BidClick(3));
    } else if (!playShot && IsYes(game.HumanMayPlay)) {
      playShot = true;
      ok &= Save(&window, "game_your_card.png");
      platform().Post(MenuEvent(MenuCommand::Exit));
    }
  });
  player.start(100);
  qt.modal_shown_hook = [&](ModalForm, QWidget*) {
    ok &= Save(&dialog, "game_really_exit.png");
    platform().Post(Simple(EventKind::DialogClick, 0));
  };
  platform().Post(MenuEvent(MenuCommand::New));
  RunDriver();
  ok &= bidShot && playShot;
  SetPlatform(nullptr);
  return ok ? 0 : 1;
}
