// The game's message dialog on screen: its buttons, its size, and answering it by mouse.
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>

#include "table/message_dialog.h"
#include "window_fixture.h"

namespace larkspur::testing {
namespace {

// Drives the dialog through the real window: each test sets a hook that runs while MsgBoxDeluxe
// has the dialog up, inspects it there, then clicks a caption. That click is what closes the
// dialog and lets MsgBoxDeluxe return, so a hook must end by answering. Checks on the answer and
// on the dialog being gone come after the call. Places are kept in twips, 15 to the pixel, in
// MFormDeluxe and compared with the widgets' pixels.
struct ButtonsCase {
  const char* name;
  const char* b2;
  const char* b3;
  std::vector<double> lefts;  // twips, of the buttons shown
};

class DialogButtonsTest : public WindowTest, public ::testing::WithParamInterface<ButtonsCase> {};

TEST_P(DialogButtonsTest, ButtonsStandAtTheirPlaces) {
  StartUp(true);
  const ButtonsCase& c = GetParam();
  // Set only inside the hook; without it the test would pass with nothing checked if the dialog
  // never came up.
  bool inspected = false;
  qt_->modal_shown_hook = [&](ModalForm, QWidget* view) {
    inspected = true;
    EXPECT_EQ(view, dialog_.get());
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), dialog_.get());
    EXPECT_EQ(dialog_->width(), 300);  // 4500 twips
    // The height follows the message, so it is read from the form rather than fixed like the
    // width.
    const int height = TwipsToPx(MFormDeluxe.Height);
    EXPECT_EQ(dialog_->height(), height);
    for (size_t i = 0; i < 3; ++i) {
      QWidget* face = dialog_->ButtonFace(static_cast<int>(i));
      // The length of lefts is the number of buttons expected; faces past it must be hidden, and
      // their places are not checked.
      const bool shown = i < c.lefts.size();
      EXPECT_EQ(face->isVisible(), shown) << i;
      if (!shown) continue;
      EXPECT_EQ(MFormDeluxe.Pic1[i].Left, c.lefts[i]) << i;
      EXPECT_EQ(face->geometry(), QRect(TwipsToPx(c.lefts[i]), height - 26, 85, 20)) << i;
    }
    QTest::mouseClick(dialog_->Caption(0), Qt::LeftButton);
  };
  MsgBoxDeluxe("Player Put number of games won and total played back to zero?", "Yes Please", c.b2, c.b3, 3,
               "Delete statistics?");
  EXPECT_TRUE(inspected);
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_EQ(game.DialogAnswer, 0);
}

// Each row is centred in 4500 twips with faces 1275 wide (85 pixels). For two buttons the right
// one ends at 2273 + 1275 = 3548, leaving 952, the same as on the left.
INSTANTIATE_TEST_SUITE_P(Counts, DialogButtonsTest,
                         ::testing::Values(ButtonsCase{"One", "", "", {1612.5}},
                                           ButtonsCase{"Two", "Ooops No", "", {952, 2273}},
                                           ButtonsCase{"Three", "Carry On", "Maybe", {292.5, 1612.5, 2932.5}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Copied out while the dialog is up, so that two showings of the same dialog can be compared
// afterwards.
struct Shown {
  int height = 0;
  QRect picture, message, face;
  QString title, text;
};

Shown ShowAndAnswer(WindowTest& t, MessageDialogView& dialog, QtPlatform& qt, const std::string& prompt) {
  Shown s;
  qt.modal_shown_hook = [&](ModalForm, QWidget*) {
    s.height = dialog.height();
    s.picture = dialog.findChild<QWidget*>("Picture1")->geometry();
    auto* message = dialog.findChild<QLabel*>("Label2");
    s.message = message->geometry();
    s.text = message->text();
    s.title = dialog.findChild<QLabel*>("Label3")->text();
    s.face = dialog.ButtonFace(0)->geometry();
    QTest::mouseClick(dialog.Caption(0), Qt::LeftButton);
  };
  (void)t;
  MsgBoxDeluxe(prompt, "O.K.", "", "", 3, "Scores");
  return s;
}

TEST_F(WindowTest, DialogGrowsWithALongMessage) {
  StartUp(true);
  const std::string longText =
      "Player and North Bot have scored 42 for this hand making a total score todate of 89 and  West Bot and "
      "East Bot score this hand is -30 their total score todate is  -20  Total score not reached, or scores "
      "are the same. Click Next Hand or Save and Exit";
  const Shown small = ShowAndAnswer(*this, *dialog_, *qt_, "Short.");
  const Shown large = ShowAndAnswer(*this, *dialog_, *qt_, longText);
  EXPECT_EQ(small.title, "   Scores");
  EXPECT_EQ(large.text, QString::fromStdString(longText));
  EXPECT_GT(large.height, small.height + 40);
  for (const Shown& s : {small, large}) {
    // QRect::bottom() is the last row inside the face, hence the + 1; 90 twips are 6 pixels.
    EXPECT_EQ(s.face.bottom() + 1, s.height - 6) << "90 twips above the bottom edge";
    // Compared doubled to stay in whole numbers. At height 116 a 34-pixel picture centred exactly
    // has its top at 41 and centre() at 57, giving 115, one off; the 2 allows for such rounding.
    EXPECT_LE(std::abs(s.picture.center().y() * 2 + 1 - s.height), 2) << "picture centred in the height";
    EXPECT_EQ(s.picture.size(), QSize(34, 34));
    EXPECT_EQ(s.message.width(), 225);
    EXPECT_EQ(s.height, s.message.height() + 76);  // 1140 twips besides the message
  }
  // the whole wrapped message fits in its label
  QFont font = ToQFont(MFormDeluxe.Label2.Font);
  // Wraps at the label's own 225 pixels; the 10000 is only ample room for the height to be
  // measured in.
  const QRect need = QFontMetrics(font).boundingRect(QRect(0, 0, 225, 10000), Qt::TextWordWrap, large.text);
  EXPECT_LE(need.height(), large.message.height());
}

TEST_F(WindowTest, ReleasingOutsideTheCaptionGivesNoAnswer) {
  StartUp(true);
  // No button gives 7, so finding it still there shows that nothing has answered.
  game.DialogAnswer = 7;
  qt_->modal_shown_hook = [&](ModalForm, QWidget*) {
    QWidget* caption = dialog_->Caption(1);
    QTest::mousePress(caption, Qt::LeftButton);
    // The point is relative to the caption, so this lets go above and to the left of it.
    QTest::mouseRelease(caption, Qt::LeftButton, {}, QPoint(-10, -10));
    // the main window takes no input meanwhile
    QTest::mouseClick(Find("CmdDontShow"), Qt::LeftButton);
    qt_->ProcessEvents(qt_->Clock());
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_EQ(game.DialogAnswer, 7);
    ASSERT_FALSE(MFormDeluxe.Pic1[1].Drawing.empty());
    EXPECT_EQ(MFormDeluxe.Pic1[1].Drawing[0].Color, (Rgb{128, 128, 128})) << "drawn pressed";
    EXPECT_EQ(MFormDeluxe.Label1[1].Left, 2);
    // the pressed edge is on screen: the face's top-left pixel is grey
    const QImage face = dialog_->ButtonFace(1)->grab().toImage();
    EXPECT_EQ(face.pixelColor(0, 0), QColor(128, 128, 128));
    // Pressed and released inside the same caption, this one counts and gives answer 1.
    QTest::mouseClick(caption, Qt::LeftButton);
  };
  MsgBoxDeluxe("Really?", "Yes Please", "Ooops No", "", 3, "Delete statistics?");
  EXPECT_EQ(game.DialogAnswer, 1);
  EXPECT_FALSE(dialog_->isVisible());
  // the welcome button's click was never taken
  EXPECT_FALSE(qt_->HasPendingEvents());
}

TEST_F(WindowTest, DialogIsFramelessBlackAndCentred) {
  StartUp(true);
  qt_->modal_shown_hook = [&](ModalForm, QWidget*) {
    EXPECT_TRUE(dialog_->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(dialog_->windowModality(), Qt::ApplicationModal);
    const QImage img = dialog_->grab().toImage();
    EXPECT_EQ(img.pixelColor(150, img.height() / 2 - 20), QColor(0, 0, 0));
    EXPECT_EQ(img.pixelColor(1, 1), QColor(240, 240, 240)) << "light frame";
    EXPECT_EQ(img.pixelColor(298, img.height() - 2), QColor(128, 128, 128)) << "grey bottom-right";
    const QRect screen = dialog_->screen()->availableGeometry();
    // One pixel is allowed because centring an odd difference in size has to round.
    EXPECT_LE(std::abs(dialog_->geometry().center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(dialog_->geometry().center().y() - screen.center().y()), 1);
    QTest::mouseClick(dialog_->Caption(0), Qt::LeftButton);
  };
  MsgBoxDeluxe("Short.", "O.K.", "", "", 1, "Scores");
}

}  // namespace
}  // namespace larkspur::testing
