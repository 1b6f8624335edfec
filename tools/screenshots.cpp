// Pictures of the real game, offscreen. The program's own start-up, platform and views run on a
// temporary copy of the fresh-install data files, with a fixed seed and a fast clock; a
// scripted player clicks the real widgets, and the window is grabbed whenever the game waits
// at a moment worth showing. The same pictures come out on every run.
//   screenshots [output folder] [--size WxH] [--fit]   (default: the current folder, the
//   design size, the table unfitted)
// --size makes the window's client area that size; --fit fits the table to it.
// docs/screenshot.png is mid_hand.png.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "app/events.h"
#include "app/hint.h"
#include "app/pace.h"
#include "app/session.h"
#include "app/startup.h"
#include "app/table_fit.h"
#include "base/game_state.h"
#include "base/platform.h"
#include "core/driver.h"
#include "core/trick_rules.h"
#include "forms/forms.h"
#include "forms/hand_review_form.h"
#include "forms/last_trick_form.h"
#include "ui/qt/hand_review_view.h"
#include "ui/qt/last_trick_view.h"
#include "ui/qt/main_window.h"
#include "ui/qt/message_dialog_view.h"
#include "ui/qt/pictures.h"
#include "ui/qt/qt_convert.h"
#include "ui/qt/qt_platform.h"
#include "ui/qt/view_sync.h"

using namespace larkspur;

namespace {

constexpr uint64_t kSeed = 1;
constexpr int kTimeScale = 1000;
constexpr int16_t kPlayerBid = 3;
// A run takes a few seconds; far longer means the script and the game disagree.
constexpr int kGiveUpMs = 60000;

QString g_out;
bool g_ok = true;
QSize g_size;  // the client area's, or empty for the design size
bool g_fit = false;

void Fail(const std::string& why) {
  std::fprintf(stderr, "screenshots: %s\n", why.c_str());
  g_ok = false;
}

// The Qt platform with a look at the table each time the game waits, before Qt runs and the
// queued events are dispatched: every state the player can see passes by here.
class WatchedPlatform : public QtPlatform {
 public:
  WatchedPlatform() : QtPlatform(/*muted=*/true) {}
  std::function<void()> look;

  void ProcessEvents(int64_t deadline) override {
    if (look && !looking_) {
      looking_ = true;
      look();
      looking_ = false;
    }
    QtPlatform::ProcessEvents(deadline);
  }

 private:
  bool looking_ = false;
};

// One start of the program, as its main() does it, on the given data folder.
class Program {
 public:
  explicit Program(const std::string& folder) {
    qt.SetFolders(folder, folder);
    qt.SetSeed(kSeed);
    qt.SetTimeScale(kTimeScale);
    qt.message_box_hook = [](const std::string& text, MsgIcon) { Fail("message box: " + text); };
    SetPlatform(&qt);
    qt.SetEventHandler(DispatchEvent);
    game = GameState{};
    ResetForms();
    window = std::make_unique<MainWindow>();
    dialog = std::make_unique<MessageDialogView>(window.get());
    qt.SetModalView(ModalForm::MessageDialog, dialog.get());
    lastTrick = new LastTrickView(window.get());
    review = new HandReviewView(window.get());
    Form_Load();
    FrmMain.Visible = true;
    if (g_fit) ChooseFitTable(true);
    window->Sync();
    if (g_size.isValid()) {
      window->resize(g_size + QSize(0, window->height() - window->ClientArea()->height()));
      QRect frame = window->frameGeometry();  // centred on the screen again, at its new size
      frame.moveCenter(window->screen()->availableGeometry().center());
      window->move(frame.topLeft());
      QCoreApplication::processEvents();
      window->Relayout();
      SetPicturesInterim(false);
    }
  }
  ~Program() {
    window->AllowClose();
    dialog.reset();
    window.reset();
    SetPlatform(nullptr);
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Until the program ends, with `look` called at every wait.
  void Run(std::function<void()> look) {
    qt.look = std::move(look);
    RunDriver();
    qt.look = nullptr;
  }

  void Save(const QPixmap& picture, const char* name) {
    const QString path = QDir(g_out).filePath(name);
    const bool saved = picture.save(path);
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(path));
    g_ok &= saved;
  }

  QPixmap Table() {
    SyncViews();
    QCoreApplication::processEvents();
    return window->grab();
  }
  // A part of the client area (below the menu bar), in pixels.
  QPixmap TablePart(QRect part) {
    SyncViews();
    QCoreApplication::processEvents();
    return window->ClientArea()->grab(part);
  }

  // The message dialog is a window of its own, centred over the table: drawn where it stands.
  QPixmap TableWithDialog() {
    QPixmap picture = Table();
    QPainter p(&picture);
    p.drawPixmap(dialog->mapToGlobal(QPoint(0, 0)) - window->mapToGlobal(QPoint(0, 0)), dialog->grab());
    return picture;
  }
  // The last trick's window, where it stands over the table.
  QPixmap TableWithLastTrick() {
    QPixmap picture = Table();
    QPainter p(&picture);
    p.drawPixmap(lastTrick->mapToGlobal(QPoint(0, 0)) - window->mapToGlobal(QPoint(0, 0)), lastTrick->grab());
    return picture;
  }

  // The screen round the window: the main window and the last trick's where they stand.
  QPixmap ScreenWithLastTrick() {
    QPixmap table = Table();
    const QRect screen = window->screen()->availableGeometry();
    QPixmap picture(screen.size());
    picture.fill(QColor(96, 96, 96));
    QPainter p(&picture);
    p.drawPixmap(window->mapToGlobal(QPoint(0, 0)) - screen.topLeft(), table);
    p.drawPixmap(lastTrick->mapToGlobal(QPoint(0, 0)) - screen.topLeft(), lastTrick->grab());
    return picture;
  }

  // The hand review over the dialog over the table, each where it stands.
  QPixmap TableWithReview() {
    QPixmap picture = TableWithDialog();
    const QRect screen = window->screen()->availableGeometry();
    const QRect all = window->frameGeometry().united(QRect(review->mapToGlobal(QPoint(0, 0)), review->size()));
    QPixmap whole(all.intersected(screen).size());
    whole.fill(QColor(96, 96, 96));
    QPainter p(&whole);
    const QPoint origin = all.intersected(screen).topLeft();
    p.drawPixmap(window->mapToGlobal(QPoint(0, 0)) - origin, picture);
    p.drawPixmap(review->mapToGlobal(QPoint(0, 0)) - origin, review->grab());
    return whole;
  }

  void Click(QWidget* w, QPoint at = QPoint()) { QTest::mouseClick(w, Qt::LeftButton, {}, at); }
  void Click(const QString& name, QPoint at = QPoint()) {
    if (QWidget* w = window->findChild<QWidget*>(name)) Click(w, at);
    else Fail("no widget " + name.toStdString());
  }
  void ChooseMenu(const char* name) {
    if (QAction* a = window->MenuAction(name)) a->trigger();
    else Fail(std::string("no menu entry ") + name);
  }

  WatchedPlatform qt;
  std::unique_ptr<MainWindow> window;
  std::unique_ptr<MessageDialogView> dialog;
  LastTrickView* lastTrick = nullptr;  // the window's
  HandReviewView* review = nullptr;    // the window's
};

std::string DialogTitle() {
  const std::string& t = MFormDeluxe.Label3.Caption;
  return t.substr(std::min(t.find_first_not_of(' '), t.size()));
}

int CardsInHands() {
  int n = 0;
  for (int i = 1; i <= kDeckSize; ++i) n += game.Cards[i].Place != kNoHand;
  return n;
}

// How many cards of the trick are down before the human's.
int CardsBeforeHuman() { return (kPlayer - game.Leader + 4) % 4; }

// The first start: the welcome panel, whose button says not to show it again.
void FirstStart(const std::string& folder) {
  Program program(folder);
  bool welcomed = false;
  program.Run([&] {
    if (!welcomed) {
      welcomed = true;
      if (!FrmMain.LblIntro.Visible) Fail("the first start shows no welcome");
      program.Save(program.Table(), "welcome.png");
      program.Click("CmdDontShow");
      return;
    }
    program.ChooseMenu("MnuExit");  // no game on: the program ends without asking
  });
}

// The second start: the empty table, F2, the deal, the bids and a hand played to its score,
// with a "Really Exit?" answered "Carry On" on the way and "Save and Exit" at the end.
void SecondStart(const std::string& folder) {
  Program program(folder);
  bool empty = false, dealing = false, bidding = false, midHand = false, reallyExit = false, scores = false;
  bool bidMarked = false, cardMarked = false, buttonMarked = false, buttonShot = false;
  auto key = [&](QWidget* to, Qt::Key k) { QTest::keyClick(to, k); };
  bool lastTrick = false, noTrick = false;
  int reviewed = 0;  // the steps of the review at the scores: opened by R, stepped, closed
  program.Run([&] {
    if (MFormDeluxe.Visible && DialogTitle() == "Scores" && reviewed < 5) {
      switch (reviewed++) {
        case 0: key(program.dialog.get(), Qt::Key_R); return;
        case 1:
          if (!frmHandReview.Visible) Fail("R at the scores opens no review");
          program.Save(program.review->grab(), "review_start.png");
          program.Save(program.TableWithReview(), "table_with_review.png");
          for (int i = 0; i < 5; ++i) key(program.review, Qt::Key_Down);
          key(program.review, Qt::Key_Right);
          key(program.review, Qt::Key_Right);
          return;
        case 2:
          program.Save(program.review->grab(), "review_mid.png");
          key(program.review, Qt::Key_End);
          return;
        case 3:
          program.Save(program.review->grab(), "review_end.png");
          key(program.review, Qt::Key_Escape);
          return;
        default:
          if (frmHandReview.Visible) Fail("Escape leaves the review open");
          break;
      }
    }
    if (MFormDeluxe.Visible) {
      const std::string title = DialogTitle();
      if (title == "Really Exit?" && !reallyExit) {
        // The keyboard's mark shown where the dialog opens it: on "Carry On", the answer that
        // loses nothing.
        if (!buttonMarked) {
          buttonMarked = true;
          key(program.dialog.get(), Qt::Key_Right);
          return;
        }
        if (!buttonShot) {
          buttonShot = true;
          program.Save(program.TableWithDialog(), "key_mark_button.png");
          key(program.dialog.get(), Qt::Key_Escape);          // answers nothing
          program.Click(program.dialog.get(), QPoint(5, 5));  // the mouse takes the mark away
          return;
        }
        reallyExit = true;
        program.Save(program.TableWithDialog(), "really_exit.png");
      } else if (title == "Scores" && !scores) {
        scores = true;
        program.Save(program.TableWithDialog(), "scores.png");
      } else {
        Fail("unexpected dialog: " + title);
      }
      // The rightmost button: "Carry On", "Save and Exit".
      int button = 2;
      while (button > 0 && !MFormDeluxe.Pic1[button].Visible) --button;
      program.Click(program.dialog->Caption(button));
      return;
    }
    if (!empty) {
      empty = true;
      if (FrmMain.LblIntro.Visible) Fail("the welcome is still shown after its button said not to");
      program.Save(program.Table(), "empty_table.png");
      program.ChooseMenu("MnuNew");
      return;
    }
    // Half the pack dealt, the next card on its way.
    if (!dealing && HandRunning() && CardsInHands() == kDeckSize / 2 + 1) {
      dealing = true;
      program.Save(program.Table(), "dealing.png");
    }
    if (FrmMain.FramBids.Visible) {
      if (!bidding) {
        bidding = true;
        program.Save(program.Table(), "bidding.png");
        program.ChooseMenu("MnuLastTrick");  // no trick yet in this hand
        return;
      }
      if (frmLastTrick.Visible) {
        noTrick = true;
        program.Save(program.lastTrick->grab(), "last_trick_none.png");
        program.Save(program.ScreenWithLastTrick(), "screen_with_last_trick_none.png");
        program.Click(program.lastTrick);  // any click closes it
        return;
      }
      if (!bidMarked) {
        bidMarked = true;
        key(program.window.get(), static_cast<Qt::Key>(Qt::Key_0 + kPlayerBid));
        return;
      }
      program.Save(program.Table(), "key_mark_bid.png");
      key(program.window.get(), Qt::Key_Return);
      return;
    }
    if (!IsYes(game.HumanMayPlay) || IsYes(game.HumanHasPlayed)) return;
    // A few tricks gone and cards on the table; late in the hand, one card will do.
    if (!midHand && game.TrickCount >= 4 && CardsBeforeHuman() >= (game.TrickCount < 9 ? 2 : 1)) {
      midHand = true;
      program.Save(program.Table(), "mid_hand.png");
      // The overlapped edges up close (run with QT_SCALE_FACTOR=3 to see them at a high ratio).
      program.Save(program.TablePart(QRect(140, 440, 340, 130)), "hand_detail.png");
      program.Save(program.TablePart(QRect(80, 190, 120, 180)), "west_detail.png");
      program.Save(program.TablePart(QRect(180, 550, 440, 60)), "info_detail.png");
      // Then the same table with the keyboard's mark, once the keys have reached the game.
      key(program.window.get(), Qt::Key_Right);
      key(program.window.get(), Qt::Key_Right);
      return;
    }
    if (midHand && !cardMarked) {
      cardMarked = true;
      program.Save(program.Table(), "key_mark_card.png");
      program.Save(program.TablePart(QRect(140, 440, 340, 130)), "key_mark_card_detail.png");
      program.Click(program.window->ClientArea(), QPoint(5, 5));  // the mouse takes the mark away
      program.ChooseMenu("MnuLastTrick");
      return;
    }
    if (midHand && !lastTrick && frmLastTrick.Visible) {
      lastTrick = true;
      program.Save(program.lastTrick->grab(), "last_trick.png");
      program.Save(program.TableWithLastTrick(), "table_with_last_trick.png");
      program.Save(program.ScreenWithLastTrick(), "screen_with_last_trick.png");
      QTest::keyClick(program.lastTrick, Qt::Key_Space);  // any key closes it
      program.ChooseMenu("MnuExit");
      return;
    }
    for (int16_t i = 1; i <= kDeckSize; ++i) {
      if (!IsLegalPlay(kPlayer, i, game.Leader == kPlayer)) continue;
      // A point that shows on every card of the fanned hand.
      program.Click(QString("Cds(%1)").arg(i), QPoint(8, 40));
      return;
    }
  });
  for (auto [seen, name] :
       {std::pair{dealing, "dealing"}, std::pair{bidding, "bidding"}, std::pair{midHand, "mid_hand"},
        std::pair{lastTrick, "last_trick"}, std::pair{noTrick, "last_trick_none"},
        std::pair{reallyExit, "really_exit"}, std::pair{scores, "scores"}, std::pair{reviewed == 5, "review"}})
    if (!seen) Fail(std::string("the game never reached ") + name);
}

// The third start: the relaxed pace and hints, the bid's hint, a trick held for the player
// with its line, and a card's hint raised in the hand; then "Yes Exit".
void ThirdStart(const std::string& folder) {
  Program program(folder);
  ChoosePace(timing::Pace::Relaxed);
  ChooseShowHints(true);
  bool started = false, bidAsked = false, bidShot = false, holdShot = false, cardAsked = false, cardShot = false;
  program.Run([&] {
    if (MFormDeluxe.Visible) {
      program.Click(program.dialog->Caption(0));  // "Yes Exit"
      return;
    }
    if (!started) {
      started = true;
      program.ChooseMenu("MnuNew");
      return;
    }
    if (FrmMain.FramBids.Visible) {
      if (!bidAsked) {
        bidAsked = true;
        program.ChooseMenu("MnuHint");
        return;
      }
      if (!bidShot && FrmMain.LblNote.Visible) {
        bidShot = true;
        program.Save(program.Table(), "hint_bid.png");
      }
      program.Click(QString("LblBids(%1)").arg(kPlayerBid));
      return;
    }
    if (timing::trickHeld) {
      // A trick with the player's card in it, a few tricks in.
      if (!holdShot && game.TrickCount >= 3) {
        holdShot = true;
        program.Save(program.Table(), "relaxed_hold.png");
      }
      program.Click(program.window->ClientArea(), QPoint(5, 5));
      return;
    }
    if (!IsYes(game.HumanMayPlay) || IsYes(game.HumanHasPlayed)) return;
    if (holdShot && !cardAsked && CardsBeforeHuman() >= 1) {
      cardAsked = true;
      program.ChooseMenu("MnuHint");
      return;
    }
    if (cardAsked && !cardShot && FrmMain.HintCard != 0) {
      cardShot = true;
      program.Save(program.Table(), "hint_card.png");
      program.ChooseMenu("MnuExit");
      return;
    }
    for (int16_t i = 1; i <= kDeckSize; ++i) {
      if (!IsLegalPlay(kPlayer, i, game.Leader == kPlayer)) continue;
      program.Click(QString("Cds(%1)").arg(i), QPoint(8, 40));
      return;
    }
  });
  for (auto [seen, name] :
       {std::pair{bidShot, "hint_bid"}, std::pair{holdShot, "relaxed_hold"}, std::pair{cardShot, "hint_card"}})
    if (!seen) Fail(std::string("the game never reached ") + name);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationName(kAppTitle);
  QApplication::setQuitOnLastWindowClosed(false);
  InstallFontSubstitutions();
  g_out = QDir::currentPath();
  for (int i = 1; i < argc; ++i) {
    const QString arg = QString::fromLocal8Bit(argv[i]);
    if (arg == "--fit") {
      g_fit = true;
    } else if (arg == "--size" && i + 1 < argc) {
      const QStringList wh = QString::fromLocal8Bit(argv[++i]).split('x');
      g_size = wh.size() == 2 ? QSize(wh[0].toInt(), wh[1].toInt()) : QSize();
      if (g_size.width() < 1 || g_size.height() < 1) {
        std::fprintf(stderr, "screenshots: --size wants WIDTHxHEIGHT\n");
        return 2;
      }
    } else if (arg.startsWith("--")) {
      std::fprintf(stderr, "usage: screenshots [output folder] [--size WxH] [--fit]\n");
      return 2;
    } else {
      g_out = arg;
    }
  }
  QDir().mkpath(g_out);

  // Nothing of the player's is read or written: the fresh-install files, copied.
  QTemporaryDir data;
  const QDir fresh(QStringLiteral(LARKSPUR_FRESH_DATA_DIR));
  int copied = 0;
  for (const QString& name : fresh.entryList({"*.dat"}, QDir::Files)) {
    const QString to = QDir(data.path()).filePath(name);
    if (!QFile::copy(fresh.filePath(name), to)) continue;
    QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
    ++copied;
  }
  if (!data.isValid() || copied == 0) {
    Fail("no fresh data files in " + fresh.path().toStdString());
    return 1;
  }

  QTimer::singleShot(kGiveUpMs, [] {
    std::fprintf(stderr, "screenshots: the game stopped moving\n");
    std::_Exit(1);
  });
  const std::string folder = data.path().toStdString();
  FirstStart(folder);
  SecondStart(folder);
  ThirdStart(folder);
  return g_ok ? 0 : 1;
}
