// The board fitted to a larger window: every control at its twips place times one scale,
// and the mouse still reaching the control under it.
#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QTimer>

#include "app/table_fit.h"
#include "core/play_card.h"
#include "table/hand_layout.h"
#include "table/message_dialog.h"
#include "ui/qt/model_widgets.h"
#include "ui/qt/pictures.h"
#include "window_fixture.h"

namespace larkspur::testing {
namespace {

struct ScaleCase {
  const char* name;
  double scale;
  QSize area;  // a client area that gives the scale: the board and the status bar under it, 784 x 635 at 1
};

const ScaleCase kScales[] = {
    {"One", 1.0, QSize(784, 635)},
    {"OneAndAHalf", 1.5, QSize(1176, 953)},
    {"TwoPointFour", 2.4, QSize(1900, 1524)},  // wider than the board: dark blue either side
};

// The Player's card on top of the hand: all of it shows, the others only a strip.
PictureView* TopCardOfTheHand(QWidget* area) {
  PictureView* top = nullptr;
  for (QObject* child : area->children())
    for (int i = 1; i <= kDeckSize; ++i)
      if (game.Cards[i].Place == kPlayer && child->objectName() == QString("Cds(%1)").arg(i))
        top = static_cast<PictureView*>(child);
  return top;
}

class BoardScaleTest : public WindowTest, public ::testing::WithParamInterface<ScaleCase> {
 protected:
  void FitTo(QSize area) {
    ChooseFitTable(true);
    window_->Sync();
    window_->resize(area + QSize(0, window_->menuBar()->height()));
    QTest::qWait(1);
    ASSERT_EQ(window_->ClientArea()->size(), area);
    window_->Relayout();
    ASSERT_NEAR(BoardScale(), GetParam().scale, 1e-9);
  }
  // Where a control of the form itself must be.
  static QRect Expected(const Control& c) { return ControlRect(c, BoardScale()).translated(BoardOrigin()); }

  void DealAndWaitForTheHuman() {
    for (int i = 1; i <= kDeckSize; ++i) {
      game.Cards[i].Place = static_cast<int16_t>((i - 1) % 4);
      FrmMain.Cds[i].Visible = true;
      BringToFront(FrmMain.Cds[i]);
    }
    DisplayPlayerHand();
    DisplayWestHand();
    DisplayNorthHand();
    DisplayEastHand();
    game.GameOn = kYes;
    game.Leader = kWest;  // West led a Heart: the Player plays fourth
    game.Trick.Record(1, kWest, 30, kHearts);
    game.Cards[30].Place = kNoHand;
    game.NormalPause = 20;
    game.PauseTime = 20;
    window_->Sync();
  }
};

TEST_P(BoardScaleTest, EveryControlIsItsTwipsRectTimesTheScale) {
  StartUp(true);
  FitTo(GetParam().area);
  DealAndWaitForTheHuman();
  const double s = BoardScale();
  const QPoint origin = BoardOrigin();
  // Centred across, the board's foot on the status bar.
  const QSize area = GetParam().area;
  EXPECT_EQ(origin.x(), (area.width() - TwipsToPx(FrmMain.Width, s)) / 2);
  const int bar = TwipsToPx(FrmMain.StatusBar1.Height, s);
  EXPECT_EQ(origin.y() + TwipsToPx(FrmMain.StatusBar1.Top, s), area.height() - bar);

  FrmMainForm& f = FrmMain;
  for (int i = 1; i <= kDeckSize; ++i)
    EXPECT_EQ(Find("Cds(" + std::to_string(i) + ")")->geometry(), Expected(f.Cds[i])) << "card " << i;
  for (int k = 1; k <= 13; ++k)
    EXPECT_EQ(Find("ImgBackNorth(" + std::to_string(k) + ")")->geometry(), Expected(f.ImgBackNorth[k])) << k;
  const std::pair<const char*, const Control*> onBoard[] = {{"Shape1", &f.Shape1},
                                                            {"FramScores", &f.FramScores},
                                                            {"FramBids", &f.FramBids},
                                                            {"LstCardsPlayed", &f.LstCardsPlayed},
                                                            {"imgtrumps", &f.imgtrumps}};
  for (auto [name, model] : onBoard) EXPECT_EQ(Find(name)->geometry(), Expected(*model)) << name;
  for (auto [name, model] : {std::pair{"LblInfo", &f.LblInfo}, std::pair{"LblName(0)", &f.LblName[0]},
                             std::pair{"LblName(2)", &f.LblName[2]}}) {
    if (model->AutoSize && !model->WordWrap)
      EXPECT_EQ(Find(name)->pos(), Expected(*model).topLeft()) << name;  // its width is its text's
    else EXPECT_EQ(Find(name)->geometry(), Expected(*model)) << name;
  }
  // Inside a frame the places are the frame's own, scaled the same way.
  for (int n = 1; n <= 13; ++n)
    EXPECT_EQ(Find("LblBids(" + std::to_string(n) + ")")->geometry(), ControlRect(f.LblBids[n], s)) << n;
  // Text is laid out at the scaled size.
  EXPECT_EQ(Find<QLabel>("LblInfo")->font().pixelSize(), ToQFont(f.LblInfo.Font, s).pixelSize());
  // The status bar grows with the board, across the window's width at the bottom edge, and
  // its text with it.
  EXPECT_EQ(Find("StatusBar1")->geometry(), QRect(0, area.height() - bar, area.width(), bar));
  EXPECT_EQ(Find("StatusBar1")->font().pixelSize(), ToQFont(f.Font, s).pixelSize());
}

TEST_P(BoardScaleTest, AClickAtAScaledCardPlaysThatCard) {
  constexpr int16_t kHeart = 29;  // Four of Hearts, the Player's
  StartUp(true);
  FitTo(GetParam().area);
  DealAndWaitForTheHuman();
  BeginHumanTurn();
  const double s = BoardScale();
  QWidget* card = Find("Cds(" + std::to_string(kHeart) + ")");
  // The middle of the strip of the card that shows in the hand, found as the mouse finds it.
  const QPoint at = card->geometry().topLeft() +
                    QPoint(static_cast<int>(std::lround(8 * s)), static_cast<int>(std::lround(48 * s)));
  ASSERT_EQ(window_->ClientArea()->childAt(at), card);
  QTest::mouseClick(card, Qt::LeftButton, {}, card->mapFrom(window_->ClientArea(), at));
  Pump();
  EXPECT_EQ(game.Cards[kHeart].Place, kNoHand);
  EXPECT_EQ(game.FourthCard(), kHeart);
  EXPECT_EQ(card->geometry(), Expected(FrmMain.Cds[kHeart]));  // moved to the table, scaled
}

TEST_P(BoardScaleTest, TheDialogScalesOnTheBoardAndItsButtonsAnswer) {
  StartUp(true);
  FitTo(GetParam().area);
  const double s = BoardScale();
  bool inspected = false;
  qt_->modal_shown_hook = [&](ModalForm, QWidget*) {
    inspected = true;
    const MFormDeluxeForm& d = MFormDeluxe;
    EXPECT_EQ(dialog_->size(), QSize(TwipsToPx(d.Width, s), TwipsToPx(d.Height, s)));
    const QRect onScreen(dialog_->mapToGlobal(QPoint(0, 0)), dialog_->size());
    EXPECT_LE((onScreen.center() - window_->BoardOnScreen().center()).manhattanLength(), 2);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(dialog_->ButtonFace(i)->geometry(), ControlRect(d.Pic1[i], s)) << i;
      EXPECT_EQ(dialog_->Caption(i)->geometry(), ControlRect(d.Label1[i], s)) << i;
    }
    // The second button, clicked at its middle as scaled.
    QWidget* face = dialog_->ButtonFace(1);
    const QPoint middle = face->geometry().center();
    QWidget* hit = dialog_->childAt(middle);
    ASSERT_EQ(hit, dialog_->Caption(1));
    QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(dialog_.get(), middle));
  };
  MsgBoxDeluxe("Player Put number of games won and total played back to zero?", "Yes Please", "Ooops No", "Maybe",
               3, "Delete statistics?");
  EXPECT_TRUE(inspected);
  EXPECT_EQ(game.DialogAnswer, 1);
}

INSTANTIATE_TEST_SUITE_P(Scales, BoardScaleTest, ::testing::ValuesIn(kScales),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, FitTableIsUnderPlayOffAtFirstAndCtrl0TogglesIt) {
  StartUp(true);
  QAction* fit = window_->MenuAction("MnuFitTable");
  ASSERT_NE(fit, nullptr);
  EXPECT_EQ(fit->text(), "Fit &Table to Window");
  EXPECT_TRUE(fit->isCheckable());
  EXPECT_FALSE(fit->isChecked());
  EXPECT_EQ(fit->shortcut(), QKeySequence("Ctrl+0"));
  // No other entry answers the same keys.
  for (QAction* a : window_->findChildren<QAction*>())
    if (a != fit) {
      EXPECT_NE(a->shortcut(), fit->shortcut()) << a->objectName().toStdString();
    }

  window_->resize(1600, 1200);
  PressKey(QKeySequence("Ctrl+0"));
  Pump();
  EXPECT_TRUE(FitTableChosen());
  EXPECT_TRUE(fit->isChecked());
  EXPECT_GT(BoardScale(), 1.0);
  PressKey(QKeySequence("Ctrl+0"));
  Pump();
  EXPECT_FALSE(FitTableChosen());
  EXPECT_EQ(BoardScale(), 1.0);
  EXPECT_EQ(BoardOrigin(), QPoint());
  EXPECT_EQ(Find("FramScores")->geometry(), ControlRect(FrmMain.FramScores));
}

// A dragged resize draws no new art: each frame shows the pictures already drawn, stretched to
// the new scale. Once the size has rested, every card is drawn afresh, pixel for pixel the
// picture made for that scale.
TEST_F(WindowTest, ADraggedResizeStretchesThePicturesAtHandThenSettlesCrisp) {
  StartUp(true);
  ChooseFitTable(true);
  window_->Sync();
  for (int i = 1; i <= kDeckSize; ++i) {
    game.Cards[i].Place = static_cast<int16_t>((i - 1) % 4);
    FrmMain.Cds[i].Visible = true;
  }
  DisplayPlayerHand();
  DisplayWestHand();
  DisplayNorthHand();
  DisplayEastHand();
  window_->Sync();
  const int menu = window_->menuBar()->height();
  auto settled = [] { return QTest::qWaitFor([] { return !PicturesInterim(); }, 3000); };
  window_->resize(QSize(1176, 953 + menu));
  ASSERT_TRUE(settled());
  ASSERT_NEAR(BoardScale(), 1.5, 1e-9);
  (void)window_->grab();
  const size_t drawn = CachedPictureCount();

  PictureView* card = TopCardOfTheHand(window_->ClientArea());
  ASSERT_NE(card, nullptr);
  ASSERT_GT(card->picture(), 0);
  // Over the card's solid pixels: the grab shows the window's colour in its see-through corners.
  auto differing = [](const QImage& shown, const QImage& card) {
    if (shown.size() != card.size()) return card.width() * card.height() + 1;
    int n = 0;
    for (int y = 0; y < card.height(); ++y)
      for (int x = 0; x < card.width(); ++x)
        n += qAlpha(card.pixel(x, y)) == 255 && shown.pixel(x, y) != card.pixel(x, y);
    return n;
  };
  double scale = BoardScale();
  // The board is re-laid at most once a frame; each resize here waits for the frame's end, so
  // that each is laid out however fast this machine draws.
  const QTimer* frameEnd = window_->findChild<QTimer*>("RelayoutTimer");
  ASSERT_NE(frameEnd, nullptr);
  for (int frame = 1; frame <= 6; ++frame) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !frameEnd->isActive(); }, 1000)) << frame;
    window_->resize(window_->size() + QSize(14, 11));
    QCoreApplication::processEvents();
    EXPECT_TRUE(PicturesInterim()) << frame;
    EXPECT_GT(BoardScale(), scale) << frame;  // re-laid as it goes: the board keeps filling the window
    scale = BoardScale();
    (void)window_->grab();
  }
  EXPECT_EQ(CachedPictureCount(), drawn);
  const qreal dpr = card->devicePixelRatioF();
  const QImage crisp = RenderPicture(card->picture(), dpr, BoardScale()).toImage();
  EXPECT_GT(differing(card->grab().toImage(), crisp), crisp.width() * crisp.height() / 10);

  ASSERT_TRUE(settled());
  QCoreApplication::processEvents();
  EXPECT_EQ(differing(card->grab().toImage(), crisp), 0);
  EXPECT_GT(CachedPictureCount(), drawn);
}

// At common window sizes and maximised, the board fills the height or the width, centred, with
// the status bar along the bottom. Pictures of each (and close-ups of a card's index, a bid
// number and the dialog's text) are written when LARKSPUR_SCREENSHOTS names a folder.
TEST_F(WindowTest, TheFittedBoardFillsTheWindowCentred) {
  const QString dir = qEnvironmentVariable("LARKSPUR_SCREENSHOTS");
  auto save = [&](const QPixmap& picture, const QString& name) {
    if (!dir.isEmpty()) {
      EXPECT_TRUE(picture.save(dir + "/" + name)) << name.toStdString();
    }
  };
  StartUp(true);
  ChooseFitTable(true);
  window_->Sync();
  for (int i = 1; i <= kDeckSize; ++i) {
    game.Cards[i].Place = static_cast<int16_t>((i - 1) % 4);
    FrmMain.Cds[i].Visible = true;
  }
  DisplayPlayerHand();
  DisplayWestHand();
  DisplayNorthHand();
  DisplayEastHand();
  FrmMain.FramBids.Visible = true;
  window_->Sync();

  for (QSize size : {QSize(1280, 1024), QSize(1920, 1080), QSize()}) {
    const std::string name = size.isEmpty() ? "maximised" : std::to_string(size.width());
    if (size.isEmpty()) {
      window_->showMaximized();
    } else {
      window_->showNormal();
      window_->resize(size);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return size.isEmpty() ? window_->isMaximized() : window_->size() == size; }));
    ASSERT_TRUE(QTest::qWaitFor([] { return !PicturesInterim(); }, 3000)) << name;
    QCoreApplication::processEvents();
    QWidget* area = window_->ClientArea();
    const QRect client(area->mapToGlobal(QPoint(0, 0)), area->size());
    const QRect board = window_->BoardOnScreen();
    const int bar = TwipsToPx(FrmMain.StatusBar1.Height, BoardScale());  // it grows with the board
    const int above = client.height() - bar;
    EXPECT_GT(BoardScale(), 1.0) << name;
    EXPECT_TRUE(std::abs(board.height() - above) <= 1 || std::abs(board.width() - client.width()) <= 1)
        << name << ": " << board.width() << "x" << board.height() << " in " << client.width() << "x" << above;
    EXPECT_LE(std::abs((board.left() - client.left()) - (client.right() - board.right())), 1) << name;
    EXPECT_LE(std::abs((board.top() - client.top()) - (client.top() + above - 1 - board.bottom())), 1) << name;
    EXPECT_EQ(Find("StatusBar1")->geometry(), QRect(0, above, client.width(), bar)) << name;
    save(window_->grab(), QString("fit_%1.png").arg(QString::fromStdString(name)));
  }
  // Close-ups at the last size, one device pixel to one.
  save(TopCardOfTheHand(window_->ClientArea())->grab(), "fit_card.png");
  save(Find("LblBids(7)")->grab(), "fit_bid.png");
  qt_->modal_shown_hook = [&](ModalForm, QWidget*) {
    save(dialog_->grab(), "fit_dialog.png");
    save(dialog_->findChild<QWidget*>("Label2")->grab(), "fit_dialog_text.png");
    QTest::mouseClick(dialog_->Caption(0), Qt::LeftButton);
  };
  MsgBoxDeluxe("Player Put number of games won and total played back to zero?", "Yes Please", "Ooops No", "Maybe",
               3, "Delete statistics?");
}

}  // namespace
}  // namespace larkspur::testing
