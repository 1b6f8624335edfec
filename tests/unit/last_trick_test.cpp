/*
 * Checks the record of the latest trick, the sentence made from it and the window that shows both.
 * Several tests put four cards on the table by hand, call RecordLastTrick and read game.LastTrick
 * and frmLastTrick, globals that the whole program shares. An open window is refreshed whenever
 * the record is written or cleared, while a closed one waits for its next opening. The last test
 * plays real tricks from DealNewRound and leaves it with an exception after the third.
 */
#include "core/last_trick.h"

#include "app/last_trick.h"
#include "app/menu_commands.h"
#include "core/bidding_round.h"
#include "core/driver.h"
#include "core/trick_loop.h"
#include "flow_fixture.h"
#include "forms/last_trick_form.h"
#include "hand_fixture.h"

namespace larkspur {
namespace {

using test::Card;

class LastTrickTest : public test::HandTest {
 protected:
  // The four cards in order of play from `leader`, won by `winner`.
  static void OnTable(int16_t leader, const std::vector<std::string>& cards, int16_t winner) {
    test::Trick(cards);
    // Positions run from 1 to 4 and slot 0 is left alone. The seats wrap round after 3, so a
    // leader of 3 gives 3, 0, 1, 2.
    for (int position = 1; position <= 4; ++position)
      game.PlayOrder[static_cast<size_t>(position)] = static_cast<int16_t>((leader + position - 1) % 4);
    game.TrickWinner = winner;
  }
};

TEST_F(LastTrickTest, EveryCardNameHasOneBlankBetweenWords) {
  EXPECT_EQ(game.Cards[Card("KS")].CardName, "King  of  Spades") << "the deck's own spacing";
  EXPECT_EQ(PlainCardName(Card("KS")), "King of Spades");
  EXPECT_EQ(PlainCardName(Card("AD")), "Ace of Diamonds");
  EXPECT_EQ(PlainCardName(Card("TC")), "Ten of Clubs");
  for (int16_t i = 1; i <= kDeckSize; ++i) {
    const std::string name = PlainCardName(i);
    EXPECT_EQ(name.find("  "), std::string::npos) << name;
    EXPECT_NE(name.front(), ' ') << name;
    EXPECT_NE(name.back(), ' ') << name;
    // Cutting at the first blank drops any padding after the value's name. If there is no blank,
    // find gives npos and substr keeps the whole name.
    EXPECT_EQ(name, game.Cards[i].ValueName.substr(0, game.Cards[i].ValueName.find(' ')) + " of " +
                        game.Cards[i].SuitName);
  }
  // The deck is numbered from 1, so 0 means no card and gives an empty name, not an error.
  EXPECT_EQ(PlainCardName(0), "");
}

TEST_F(LastTrickTest, TheRecordAndItsWordsInOrderOfPlay) {
  struct Row {
    const char* name;
    int16_t leader, winner;
    std::vector<std::string> cards;
    const char* text;
  };
  // Leader and winner differ in the first row, so a record that mixed them up would fail there.
  const std::vector<Row> rows = {
      {"West leads, North wins",
       kWest,
       kNorth,
       {"7H", "QH", "3H", "5H"},
       "Wes played Seven of Hearts, Nora played Queen of Hearts, Ed played Three of Hearts, Pat played Five of "
       "Hearts; Nora won the trick."},
      {"the human leads and wins",
       kPlayer,
       kPlayer,
       {"AS", "2S", "KD", "9S"},
       "Pat played Ace of Spades, Wes played Two of Spades, Nora played King of Diamonds, Ed played Nine of "
       "Spades; Pat won the trick."},
  };
  for (const Row& r : rows) {
    OnTable(r.leader, r.cards, r.winner);
    RecordLastTrick();
    const LastTrickRecord& t = game.LastTrick;
    EXPECT_TRUE(t.Played) << r.name;
    EXPECT_EQ(t.Seats[1], r.leader) << r.name;
    EXPECT_EQ(t.Cards[1], Card(r.cards[0])) << r.name;
    EXPECT_EQ(t.Cards[4], Card(r.cards[3])) << r.name;
    EXPECT_EQ(t.Winner, r.winner) << r.name;
    EXPECT_EQ(LastTrickText(t), r.text) << r.name;

    // the window's model puts each card by its player's seat
    MnuLastTrick_Click();
    const LastTrickForm& f = frmLastTrick;
    EXPECT_TRUE(f.Visible);
    EXPECT_TRUE(f.HasTrick);
    // Order of play is turned into order of seats. With West leading from seat 1, the four cards
    // belong to seats 1, 2, 3 and 0, so the human's 5H is expected at index 0.
    for (size_t k = 0; k < 4; ++k)
      EXPECT_EQ(f.CardBySeat[static_cast<size_t>((r.leader + k) % 4)], Card(r.cards[k])) << r.name;
    EXPECT_EQ(f.SeatNames, (std::array<std::string, 4>{"Pat", "Wes", "Nora", "Ed"}));
    EXPECT_EQ(f.Leader, r.leader);
    EXPECT_EQ(f.Winner, r.winner);
    EXPECT_EQ(f.WinnerLine, SeatName(r.winner) + " won the trick.");
    EXPECT_EQ(f.Text, r.text);
    // Closed before the next row, so that each row's click has to open and fill the window again.
    LastTrick_Close();
    EXPECT_FALSE(f.Visible);
  }
}

TEST_F(LastTrickTest, NoTrickYetSaysSoAndAnOpenWindowFollowsTheRecord) {
  MnuLastTrick_Click();
  EXPECT_FALSE(frmLastTrick.HasTrick);
  EXPECT_EQ(frmLastTrick.Text, "No trick has been played yet in this hand.");
  EXPECT_EQ(frmLastTrick.CardBySeat, (std::array<int16_t, 4>{}));
  EXPECT_EQ(frmLastTrick.WinnerLine, "");

  // East leads from seat 3, so the second card, 3C, falls to the human at seat 0. The window is
  // still open from the click above.
  OnTable(kEast, {"2C", "3C", "4C", "5C"}, kPlayer);
  RecordLastTrick();
  EXPECT_TRUE(frmLastTrick.HasTrick) << "the open window shows the trick just won";
  EXPECT_EQ(frmLastTrick.CardBySeat[kPlayer], Card("3C"));
  ClearLastTrick();
  EXPECT_FALSE(game.LastTrick.Played);
  EXPECT_EQ(frmLastTrick.Text, kNoTrickYet);

  // a closed window is filled afresh when it opens, not as tricks pass
  LastTrick_Close();
  // The four cards are still on the table, so the record is filled again. The form keeps the empty
  // state left by ClearLastTrick, which shows that nothing wrote to it.
  RecordLastTrick();
  EXPECT_FALSE(frmLastTrick.HasTrick);
}

TEST_F(LastTrickTest, TheMenuOpensItAndItsCloseIsNeverHeldBackByTheDialog) {
  DispatchEvent(MenuEvent("MnuLastTrick"));
  EXPECT_TRUE(frmLastTrick.Visible);
  EXPECT_EQ(frmLastTrick.ShowCount, 1u);
  // Setting the flag is enough to make the dialog count as open. The close event must still get
  // through, while the menu event after it must be ignored.
  MFormDeluxe.Visible = true;
  DispatchEvent(Simple(EventKind::LastTrickClose));
  EXPECT_FALSE(frmLastTrick.Visible);
  DispatchEvent(MenuEvent("MnuLastTrick"));
  EXPECT_FALSE(frmLastTrick.Visible) << "the dialog keeps the menus, as it keeps every other";
}

// ---- in the game's own flow ----

class LastTrickFlowTest : public flowtest::FlowTest {};

TEST_F(LastTrickFlowTest, TheDealForgetsItAndEachTrickIsNotedOnceItsWinnerIsKnown) {
  game.LastTrick.Played = true;  // left from the hand before
  struct Seen : GameObserver {
    void Dealt() override { playedAtDeal = game.LastTrick.Played; }
    void TrickDone() override {
      const LastTrickRecord& t = game.LastTrick;
      EXPECT_TRUE(t.Played);
      EXPECT_EQ(t.Cards[1], game.FirstCard);
      EXPECT_EQ(t.Cards[2], game.SecondCard);
      EXPECT_EQ(t.Cards[3], game.ThirdCard);
      EXPECT_EQ(t.Cards[4], game.FourthCard);
      EXPECT_EQ(t.Seats, game.PlayOrder);
      EXPECT_EQ(t.Winner, game.TrickWinner);
      tricks.push_back(LastTrickText(t));
      if (tricks.size() == 3) throw flowtest::StopHere{};
    }
    // Starts as true so that the check after the deal also fails if Dealt is never called.
    bool playedAtDeal = true;
    std::vector<std::string> tricks;
  } seen;
  observer = &seen;
  // Opened at the bid, before any trick: it says so, and the bid still goes through.
  bool opened = false, saidNone = false;
  p.on_wait = [&](int64_t) {
    if (!FrmMain.FramBids.Visible) return;
    // Worked out again at each wait while the bids and the window are both showing, so the last of
    // these waits decides the result.
    if (frmLastTrick.Visible) saidNone = frmLastTrick.Text == kNoTrickYet && !frmLastTrick.HasTrick;
    if (!opened) {
      opened = true;
      p.Post(MenuEvent("MnuLastTrick"));
    }
  };
  EXPECT_THROW(DealNewRound(), flowtest::StopHere);
  EXPECT_FALSE(seen.playedAtDeal);
  EXPECT_TRUE(saidNone);
  ASSERT_EQ(seen.tricks.size(), 3u);
  EXPECT_EQ(game.Bids[0], humanBid);
  EXPECT_TRUE(frmLastTrick.Visible) << "nothing closed it; the hand went on under it";
  // The window was opened before the first trick and not touched since, so its text can match the
  // third trick only by following the record.
  EXPECT_EQ(frmLastTrick.Text, seen.tricks.back());
}

}  // namespace
}  // namespace larkspur
