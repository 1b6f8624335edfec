// A whole hand in the real window with the keyboard alone: the bid typed, every card chosen
// with the arrows and played with Enter, the Scores dialog answered with Tab and Enter.
#include <QTimer>

#include "app/keyboard.h"
#include "app/menu_commands.h"
#include "core/driver.h"
#include "core/scoring.h"
#include "core/trick_rules.h"
#include "window_fixture.h"

namespace larkspur::testing {
namespace {

constexpr uint64_t kSeed = 3;

class KeyboardPlayTest : public WindowTest {
 protected:
  void Key(QWidget* to, Qt::Key key) {
    ++keys_;
    QTest::keyClick(to, key);
  }
  int keys_ = 0;
};

bool Playable(int16_t card) { return game.Leader == kPlayer || IsLegalPlay(kPlayer, card, false); }

TEST_F(KeyboardPlayTest, AHandIsBidPlayedAndScoredByKeysAlone) {
  StartUp(true);
  // A deal in which the Player holds a card that fails to follow on some trick.
  qt_->SetSeed(kSeed);
  qt_->SetTimeScale(400);
  qt_->modal_shown_hook = [&](ModalForm, QWidget*) {
    dialogTitles_.push_back(MFormDeluxe.Label3.Caption);
    Key(dialog_.get(), Qt::Key_Escape);  // answers nothing
    Key(dialog_.get(), Qt::Key_Tab);     // "Save and Exit"
    Key(dialog_.get(), Qt::Key_Return);
  };

  int refusals = 0, outOfTurnKeys = 0;
  int16_t refused = 0;
  QTimer human;
  human.setInterval(2);
  QObject::connect(&human, &QTimer::timeout, [&] {
    if (qt_->HasPendingEvents() || MFormDeluxe.Visible) return;  // the last key is still on its way
    QWidget* w = window_.get();
    if (FrmMain.FramBids.Visible) {
      Key(w, Qt::Key_4);
      Key(w, Qt::Key_Return);
      return;
    }
    const bool myTurn = IsYes(game.HumanMayPlay) && !IsYes(game.HumanHasPlayed);
    if (!myTurn) {
      if (IsYes(game.GameOn) && outOfTurnKeys < 20) {
        ++outOfTurnKeys;
        Key(w, outOfTurnKeys % 2 ? Qt::Key_Return : Qt::Key_Space);
      }
      return;
    }
    if (!KeyFocus.markShown) return Key(w, Qt::Key_Right);
    const std::vector<int16_t> hand = HandOrder();
    // Once in the hand, try a card that does not follow first: it must be refused.
    int16_t want = 0;
    if (refused == 0)
      for (int16_t c : hand)
        if (!Playable(c)) want = c;
    if (want == 0)
      for (int16_t c : hand)
        if (Playable(c)) {
          want = c;
          break;
        }
    const auto at = std::find(hand.begin(), hand.end(), KeyFocus.index) - hand.begin();
    const auto to = std::find(hand.begin(), hand.end(), want) - hand.begin();
    if (at < to) return Key(w, Qt::Key_Right);
    if (at > to) return Key(w, Qt::Key_Left);
    if (!Playable(want)) {
      refused = want;
      ++refusals;
    }
    Key(w, Qt::Key_Return);
  });
  human.start();

  qt_->Post(MenuEvent("MnuNew"));
  RunDriver();  // returns when "Save and Exit" ends the program
  human.stop();

  EXPECT_EQ(game.Bids[0], 4);
  EXPECT_EQ(game.TrickCount, 13);
  ASSERT_EQ(refusals, 1) << "the seeded deal has no card that fails to follow";
  int humanLines = 0;
  for (const std::string& l : FrmMain.LstCardsPlayed.Items) humanLines += l.rfind("Player played ", 0) == 0;
  EXPECT_EQ(humanLines, 13);
  for (int i = 1; i <= kDeckSize; ++i) EXPECT_EQ(game.Cards[i].Place, kNoHand) << i;
  EXPECT_EQ(dialogTitles_, std::vector<std::string>{"   Scores"});
  EXPECT_GT(outOfTurnKeys, 0);
  std::ifstream saved(std::filesystem::path(folder_) / "SaveGame.dat", std::ios::binary);
  EXPECT_TRUE(saved.good());
  RecordProperty("keys", keys_);
}

// Hand after hand to the end of a game: each bid typed, each card the first that may be played
// (Home, then Right until it is marked), "Next Hand" with Enter, "Exit" at the Game Over.
TEST_F(KeyboardPlayTest, AWholeGameToItsEndIsPlayedByKeysAlone) {
  StartUp(true);
  qt_->SetTimeScale(2000);
  bool over = false;
  int16_t ours = 0, theirs = 0;
  qt_->modal_shown_hook = [&](ModalForm, QWidget*) {
    dialogTitles_.push_back(MFormDeluxe.Label3.Caption);
    over = MFormDeluxe.Label3.Caption == "   Game Over";
    ours = game.OurPoints;
    theirs = game.TheirPoints;
    if (over) Key(dialog_.get(), Qt::Key_Tab);  // "Exit"
    Key(dialog_.get(), Qt::Key_Return);
  };
  int hands = 0;
  QTimer human;
  human.setInterval(1);
  QObject::connect(&human, &QTimer::timeout, [&] {
    if (qt_->HasPendingEvents() || MFormDeluxe.Visible) return;
    QWidget* w = window_.get();
    if (FrmMain.FramBids.Visible) {
      ++hands;
      Key(w, Qt::Key_3);
      Key(w, Qt::Key_Return);
      return;
    }
    if (!IsYes(game.HumanMayPlay) || IsYes(game.HumanHasPlayed)) return;
    if (!KeyFocus.markShown) return Key(w, Qt::Key_Home);
    const std::vector<int16_t> hand = HandOrder();
    const auto want = std::find_if(hand.begin(), hand.end(), Playable);
    if (want == hand.end()) return;
    const auto at = std::find(hand.begin(), hand.end(), KeyFocus.index);
    Key(w, at < want ? Qt::Key_Right : at > want ? Qt::Key_Left : Qt::Key_Return);
  });
  human.start();
  qt_->Post(MenuEvent("MnuNew"));
  RunDriver();  // returns at the Game Over's "Exit"
  human.stop();

  EXPECT_TRUE(over);
  EXPECT_TRUE(ours >= kTargetPoints || theirs >= kTargetPoints) << ours << " to " << theirs;
  EXPECT_EQ(dialogTitles_.size(), static_cast<size_t>(hands)) << "a Scores dialog a hand, the last the Game Over";
  RecordProperty("hands", hands);
  RecordProperty("keys", keys_);
}

}  // namespace
}  // namespace larkspur::testing
