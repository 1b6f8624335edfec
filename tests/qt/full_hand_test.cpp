// One whole hand in the real window, played as a person would: a click on a bid label, then a
// click on a card at each turn, and "Save and Exit" at the end. The game keeps its own pause
// lengths; only the platform's clock runs faster.
#include <QTimer>

#include "app/menu_commands.h"
#include "core/driver.h"
#include "core/trick_rules.h"
#include "window_fixture.h"

namespace larkspur::testing {
namespace {

class FullHandTest : public WindowTest {};

TEST_F(FullHandTest, ABidAndThirteenCardsClickedPlayTheHandToItsScore) {
  StartUp(true);
  qt_->SetTimeScale(400);
  qt_->modal_shown_hook = [this](ModalForm, QWidget*) {
    dialogTitles_.push_back(MFormDeluxe.Label3.Caption);
    QTest::mouseClick(dialog_->Caption(1), Qt::LeftButton);  // "Save and Exit"
  };

  int bidClicks = 0, cardClicks = 0;
  QTimer human;
  human.setInterval(2);
  QObject::connect(&human, &QTimer::timeout, [&] {
    if (FrmMain.FramBids.Visible) {
      ++bidClicks;
      QTest::mouseClick(Find("LblBids(4)"), Qt::LeftButton);
    } else if (IsYes(game.HumanMayPlay) && !IsYes(game.HumanHasPlayed)) {
      for (int16_t i = 1; i <= kDeckSize; ++i) {
        if (!IsLegalPlay(kPlayer, i, game.Leader == kPlayer)) continue;
        ++cardClicks;
        QTest::mouseClick(Find("Cds(" + std::to_string(i) + ")"), Qt::LeftButton, {}, QPoint(8, 40));
        break;
      }
    }
  });
  human.start();

  qt_->Post(MenuEvent("MnuNew"));
  RunDriver();  // returns when "Save and Exit" ends the program
  human.stop();

  EXPECT_GE(bidClicks, 1);
  EXPECT_GE(cardClicks, 13);
  EXPECT_EQ(game.Bids[0], 4);
  EXPECT_EQ(FrmMain.LblPBid.Caption, "4");
  EXPECT_EQ(FrmMain.LblName[0].Caption, "Player bids 4");
  EXPECT_EQ(game.TrickCount, 13);
  EXPECT_EQ(game.TricksWon[0] + game.TricksWon[1] + game.TricksWon[2] + game.TricksWon[3], 13);
  // 52 plays and 13 separators, the human's 13 among them
  const auto& lines = FrmMain.LstCardsPlayed.Items;
  ASSERT_EQ(lines.size(), 65u);
  int humanLines = 0;
  for (const std::string& l : lines) humanLines += l.rfind("Player played ", 0) == 0;
  EXPECT_EQ(humanLines, 13);
  for (int i = 1; i <= kDeckSize; ++i) EXPECT_EQ(game.Cards[i].Place, kNoHand) << i;

  EXPECT_EQ(dialogTitles_, std::vector<std::string>{"   Scores"});
  std::ifstream saved(std::filesystem::path(folder_) / "SaveGame.dat", std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(saved), {});
  EXPECT_EQ(bytes, std::to_string(game.OurPoints) + "," + std::to_string(game.TheirPoints) + ",#TRUE#\r\n");
  EXPECT_EQ(FrmMain.StatusBar1.Panels[2].Text, "Your team points:- " + std::to_string(game.OurPoints));
  EXPECT_TRUE(boxes_.empty());
}

}  // namespace
}  // namespace larkspur::testing
