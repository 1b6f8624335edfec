/*
 * Checks the message dialog with up to three buttons. MsgBoxDeluxe fills the global form
 * MFormDeluxe, gets an answer, stores it in game.DialogAnswer and returns with the form hidden but
 * its layout still readable. Tests of single mouse events therefore set Visible back to true and
 * call the label handlers themselves.
 */
#include "table/message_dialog.h"

#include "app_fixture.h"
#include "base/errors.h"
#include "table/message_dialog.h"

namespace larkspur {
namespace {

class MessageDialogTest : public testing::AppFixture {};

TEST_F(MessageDialogTest, ButtonsStandWhereTheirNumberPutsThem) {
  struct Row {
    const char* name;
    const char* b2;
    const char* b3;
    std::vector<double> lefts;  // of the visible faces, in order
  };
  // An empty caption hides its button, and the shown ones are centred as a group: 952 and 2273
  // average 1612.5, the place of a single button, and so do 292.5 and 2932.5.
  const Row rows[] = {
      {"one", "", "", {1612.5}},
      {"two", "Ooops No", "", {952, 2273}},
      {"three", "Middle", "Right", {292.5, 1612.5, 2932.5}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    MsgBoxDeluxe("Short", "Yes Please", r.b2, r.b3, 3, "Delete statistics?");
    const auto& d = MFormDeluxe;
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(d.Pic1[i].Visible, i < r.lefts.size()) << i;
      if (i < r.lefts.size()) {
        EXPECT_DOUBLE_EQ(d.Pic1[i].Left, r.lefts[i]) << i;
      }
    }
    EXPECT_EQ(d.Label1[0].Caption, "Yes Please");
    EXPECT_FALSE(d.Visible);
  }
}

TEST_F(MessageDialogTest, HeightFollowsTheWrappedMessage) {
  MsgBoxDeluxe("One line", "O.K", "", "", 3, "Scores");
  // Copied as a number because the second call lays out the same form again.
  const double shortHeight = MFormDeluxe.Height;
  EXPECT_DOUBLE_EQ(shortHeight, MFormDeluxe.Label2.Height + 1140);
  EXPECT_DOUBLE_EQ(MFormDeluxe.Width, 4500);
  EXPECT_EQ(MFormDeluxe.Label3.Caption, "   Scores");
  EXPECT_DOUBLE_EQ(MFormDeluxe.Label3.Width, 4410);

  // One long word without blanks, so the label has to break inside it to grow in height.
  MsgBoxDeluxe(std::string(600, 'x'), "O.K", "", "", 3, "Scores");
  const auto& d = MFormDeluxe;
  EXPECT_GT(d.Height, shortHeight);
  EXPECT_DOUBLE_EQ(d.Height, d.Label2.Height + 1140);
  EXPECT_DOUBLE_EQ(d.Pic1[0].Top, d.Height - 300 - 90);
  EXPECT_DOUBLE_EQ(d.Picture1.Top, (d.Height - d.Picture1.Height) / 2);
  EXPECT_DOUBLE_EQ(d.Label2.Width, 3375);
}

TEST_F(MessageDialogTest, AnswerIsTheClickedButtonAndTheRingSounds) {
  // Answer 1 comes first, so the 0 expected later must have been written by the second call and
  // not left over.
  platform_.dialog_policy = [] { return int16_t{1}; };
  MsgBoxDeluxe("Really?", "Yes Exit", "Carry On", "", 3, "Really Exit?");
  EXPECT_EQ(game.DialogAnswer, 1);
  platform_.dialog_policy = [] { return int16_t{0}; };
  MsgBoxDeluxe("Really?", "Yes Exit", "Carry On", "", 3, "Really Exit?");
  EXPECT_EQ(game.DialogAnswer, 0);
  ASSERT_FALSE(platform_.sounds.empty());
  EXPECT_EQ(platform_.sounds.back(), dir_.string() + "/ringout.wav");
}

TEST_F(MessageDialogTest, PressedButtonStaysPressedUntilTheNextCall) {
  MsgBoxDeluxe("x", "A", "B", "", 3, "T");
  MFormDeluxe.Visible = true;  // as if still open
  Label1_MouseDown(1);
  const auto& face = MFormDeluxe.Pic1[1];
  // Pressing moves the caption from 1 to 2, and the first box of the drawing turns from light to
  // dark grey. Only a new MsgBoxDeluxe call puts both back.
  EXPECT_DOUBLE_EQ(MFormDeluxe.Label1[1].Left, 2);
  EXPECT_DOUBLE_EQ(MFormDeluxe.Label1[1].Width, face.Width - 3);
  ASSERT_EQ(face.Drawing.size(), 3u);
  EXPECT_EQ(face.Drawing[0].kind, DrawOp::Box);
  EXPECT_EQ(face.Drawing[0].Color, (Rgb{128, 128, 128}));
  EXPECT_TRUE(MFormDeluxe.Visible);  // a press alone answers nothing
  EXPECT_EQ(game.DialogAnswer, 0);

  MsgBoxDeluxe("x", "A", "B", "", 3, "T");
  EXPECT_DOUBLE_EQ(MFormDeluxe.Label1[1].Left, 1);
  EXPECT_EQ(MFormDeluxe.Pic1[1].Drawing[0].Color, (Rgb{240, 240, 240}));
}

// A number from outside that names no shown button (an empty third, a stray event) answers
// nothing and leaves the dialog up; a shown one answers.
TEST_F(MessageDialogTest, OnlyAShownButtonAnswers) {
  MsgBoxDeluxe("Really?", "Yes Exit", "Carry On", "", 3, "Really Exit?");
  // Index 2 is the hidden third button, 3 and -1 lie just outside the array of three, and 32767 is
  // the largest value the type holds.
  for (int16_t n : {int16_t{2}, int16_t{3}, int16_t{-1}, int16_t{32767}}) {
    MFormDeluxe.Visible = true;  // as if still open
    game.DialogAnswer = 0;
    Label1_MouseDown(n);
    Label1_Click(n);
    EXPECT_TRUE(MFormDeluxe.Visible) << n;
    EXPECT_EQ(game.DialogAnswer, 0) << n;
  }
  // The last pass of the loop left the dialog up, so this click finds it open.
  Label1_Click(1);
  EXPECT_FALSE(MFormDeluxe.Visible);
  EXPECT_EQ(game.DialogAnswer, 1);
}

TEST_F(MessageDialogTest, AnIconOutsideTheListIsAnError) {
  EXPECT_THROW(MsgBoxDeluxe("x", "A", "", "", 4, "T"), GameError);
}

}  // namespace
}  // namespace larkspur
