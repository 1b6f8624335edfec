// "Save and Exit" in the real window when SaveGame.dat cannot be written: the failure is told
// with the file and the reason, the game stays, and the Scores dialog comes back.
#include <QTimer>

#include "app/menu_commands.h"
#include "core/driver.h"
#include "core/trick_rules.h"
#include "window_fixture.h"

namespace larkspur::testing {
namespace {

class SaveFailureTest : public WindowTest {
 protected:
  // Bids 4 and plays the first legal card whenever it is the human's turn.
  void PlayAsTheHuman(QTimer& human) {
    human.setInterval(2);
    QObject::connect(&human, &QTimer::timeout, [this] {
      if (FrmMain.FramBids.Visible) {
        QTest::mouseClick(Find("LblBids(4)"), Qt::LeftButton);
      } else if (IsYes(game.HumanMayPlay) && !IsYes(game.HumanHasPlayed)) {
        for (int16_t i = 1; i <= kDeckSize; ++i) {
          if (!IsLegalPlay(kPlayer, i, game.Leader == kPlayer)) continue;
          QTest::mouseClick(Find("Cds(" + std::to_string(i) + ")"), Qt::LeftButton, {}, QPoint(8, 40));
          break;
        }
      }
    });
    human.start();
  }
};

TEST_F(SaveFailureTest, AFailedSaveAndExitIsToldAndTheScoresDialogComesBack) {
  StartUp(true);
  qt_->SetTimeScale(400);
  const std::filesystem::path saveGame = std::filesystem::path(folder_) / "SaveGame.dat";
  std::filesystem::remove(saveGame);
  std::filesystem::create_directory(saveGame);  // cannot be replaced, whoever runs the test

  int16_t oursAtFirstDialog = 0;
  size_t boxesAtSecondDialog = 0;
  qt_->modal_shown_hook = [&](ModalForm, QWidget*) {
    dialogTitles_.push_back(MFormDeluxe.Label3.Caption);
    if (dialogTitles_.size() == 1) {
      oursAtFirstDialog = game.OurPoints;
    } else {
      boxesAtSecondDialog = boxes_.size();
      std::filesystem::remove(saveGame);  // the player made room; this time the save works
    }
    QTest::mouseClick(dialog_->Caption(1), Qt::LeftButton);  // "Save and Exit"
  };
  QTimer human;
  PlayAsTheHuman(human);

  // Should the dialog never come back, the game would wait for ever: end the session instead.
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [this] { qt_->Post(Simple(EventKind::SessionEnd)); });
  watchdog.start(30000);

  qt_->Post(MenuEvent("MnuNew"));
  RunDriver();  // returns when the second "Save and Exit" ends the program
  human.stop();
  EXPECT_TRUE(watchdog.isActive()) << "the game waited with no dialog";

  EXPECT_EQ(dialogTitles_, (std::vector<std::string>{"   Scores", "   Scores"}));
  EXPECT_EQ(boxesAtSecondDialog, 1u) << "the failure is told before the dialog comes back";
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].rfind("The game could not be saved, so it goes on.\r\n", 0), 0u) << boxes_[0];
  EXPECT_NE(boxes_[0].find(saveGame.string() + " could not be saved: Is a directory"), std::string::npos)
      << boxes_[0];
  EXPECT_EQ(boxes_[0].find("DealNewRound"), std::string::npos) << boxes_[0];
  EXPECT_EQ(game.OurPoints, oursAtFirstDialog);
  std::ifstream saved(saveGame, std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(saved), {});
  EXPECT_EQ(bytes, std::to_string(game.OurPoints) + "," + std::to_string(game.TheirPoints) + ",#TRUE#\r\n");
}

}  // namespace
}  // namespace larkspur::testing
