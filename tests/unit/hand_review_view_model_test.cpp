// The hand review's window as the game sees it: what each step shows, the keys and the list
// that step, the costly cards marked in text, the par and the contracts against it, the
// analysis's progress, no hand yet, and R at the end-of-hand dialog, which is answered after.
#include "app/hand_review.h"

#include "app/keyboard.h"
#include "app/menu_commands.h"
#include "core/bidding_round.h"
#include "core/deal_number.h"
#include "core/driver.h"
#include "core/hand_log.h"
#include "core/scoring.h"
#include "flow_fixture.h"
#include "tests/review_hand.h"

namespace larkspur {
namespace {

// The tests reach the window by two roads: Fill builds a separate form straight from a hand and an
// analysis, while OpenOnHand and the events drive the shared frmHandReview as a player would.
class HandReviewModelTest : public flowtest::FlowTest {
 protected:
  // frmHandReview outlives a test, so a review left open is closed here before the base fixture is
  // torn down.
  void TearDown() override {
    HandReview_Close();
    FlowTest::TearDown();
  }
  // The form starts empty on each call, so nothing from an earlier step can show through.
  HandReviewForm Fill(const HandAnalysis& a, int16_t step, bool analysing = false) {
    HandReviewForm f;
    FillHandReviewForm(f, &hand, a, analysing, step);
    return f;
  }
  // The review opened from the menu on `hand`, as the last hand played out.
  void OpenOnHand() {
    // This replaces the whole log, leaving one scored hand for the review to find.
    handLog.hands = {hand};
    DispatchEvent(MenuEvent("MnuHandReview"));
  }
  // Pat plays the diamonds, Wes the clubs, Nora the hearts and Ed the spades, each from the lowest
  // up: the first trick is cards 1, 14, 27, 40 and the last 13, 26, 39, 52. Diamonds are trumps,
  // so Pat wins and leads throughout, and the expected numbers below rest on that.
  LoggedHand hand = test::ReviewHand();
};

TEST_F(HandReviewModelTest, EachStepShowsTheCardsLeftTheTrickInProgressAndTheCardJustPlayed) {
  // A step is the number of cards played so far. In trick and justPlayed, 0 means no card;
  // currentTrick counts from 0, with -1 before the first card.
  struct Row {
    const char* name;
    int16_t step;
    std::array<size_t, 4> held;
    std::array<int16_t, 4> trick;  // by seat
    int16_t justPlayed;
    int16_t currentTrick;
    const char* line;
  };
  // A finished trick stays on show until the next card is played: step 4 is still trick 0 with all
  // four cards, while step 6 is trick 1 with two. At step 6 Pat and Wes have each played twice,
  // hence 11, 11, 12, 12 cards held.
  const Row rows[] = {
      {"as dealt", 0, {13, 13, 13, 13}, {}, 0, -1, "The hand as dealt: Pat leads the first trick."},
      {"the first card",
       1,
       {12, 13, 13, 13},
       {1, 0, 0, 0},
       1,
       0,
       "Trick 1, card 1: Pat played Two of Diamonds. Its tricks before and after are not yet known."},
      {"the first trick complete",
       4,
       {12, 12, 12, 12},
       {1, 14, 27, 40},
       40,
       0,
       "Trick 1, card 4: Ed played Two of Spades. Its tricks before and after are not yet known. Pat won the "
       "trick."},
      {"two cards into the second trick",
       6,
       {11, 11, 12, 12},
       {2, 15, 0, 0},
       15,
       1,
       "Trick 2, card 2: Wes played Three of Clubs. Its tricks before and after are not yet known."},
      {"the end",
       52,
       {0, 0, 0, 0},
       {13, 26, 39, 52},
       52,
       12,
       "Trick 13, card 4: Ed played Ace of Spades. Its tricks before and after are not yet known. Pat won the "
       "trick."},
  };
  for (const Row& r : rows) {
    const HandReviewForm f = Fill(HandAnalysis{}, r.step);
    ASSERT_TRUE(f.HasHand) << r.name;
    EXPECT_EQ(f.Step, r.step) << r.name;
    for (size_t s = 0; s < 4; ++s) EXPECT_EQ(f.Hands[s].size(), r.held[s]) << r.name << ", seat " << s;
    EXPECT_EQ(f.TrickCards, r.trick) << r.name;
    EXPECT_EQ(f.JustPlayed, r.justPlayed) << r.name;
    EXPECT_EQ(f.CurrentTrick, r.currentTrick) << r.name;
    EXPECT_EQ(f.StepLine, r.line) << r.name;
    EXPECT_FALSE(f.JustPlayedCostly) << r.name;
  }
  // the cards still held are the ones not yet played, left to right in the deck's order
  const HandReviewForm f = Fill(HandAnalysis{}, 6);
  // West began with cards 14 to 26 and has played 14 and 15, so 16 comes first; North has played
  // only 27, so 28 does.
  EXPECT_EQ(f.Hands[kWest].front(), 16) << "West's Two and Three of Clubs are gone";
  EXPECT_EQ(f.Hands[kNorth].front(), 28);
  // Tricks won are counted up to the step shown: after six cards only the first trick is complete,
  // so Pat has 1 although he takes all thirteen in the end.
  EXPECT_EQ(f.SeatLines[kPlayer], "Pat: bid 5, won 1");
  EXPECT_EQ(f.SeatLines[kEast], "Ed: bid 1, won 0");
  EXPECT_EQ(f.Spoken, "Wes, Three of Clubs, not yet known.");
}

TEST_F(HandReviewModelTest, TheDealItsNumberDealerTrumpsAndContracts) {
  const HandReviewForm f = Fill(HandAnalysis{}, 0);
  // The expected text is worked out from the same deal, so the test holds no number of its own
  // that would go stale if the hand changed.
  const std::optional<DealNumber> number = NumberOfDeal(hand.deal);
  ASSERT_TRUE(number);
  EXPECT_EQ(f.DealLine, "Deal " + DealNumberText(*number));
  EXPECT_EQ(f.DealerLine, "Dealer: Ed. Trumps: Diamonds.");
  EXPECT_EQ(f.ContractLine, "Contracts: North-South 9, West-East 3.");
}

TEST_F(HandReviewModelTest, KeysAndTheListStepByCardAndByTrick) {
  OpenOnHand();
  ASSERT_TRUE(frmHandReview.Visible);
  ASSERT_TRUE(frmHandReview.HasHand);
  EXPECT_FALSE(frmHandReview.OverDialog);
  struct Row {
    const char* name;
    int16_t from, key, to;
  };
  // Down goes to the next multiple of four above the step and Up to the next below, so 5 and 4
  // both go down to 8, and 6 and 8 both go up to 4. The ends are held at 0 and 52.
  const Row rows[] = {
      {"Right steps a card", 0, game_key::kRight, 1},
      {"Left steps back a card", 6, game_key::kLeft, 5},
      {"Left stops at the start", 0, game_key::kLeft, 0},
      {"Right stops at the end", 52, game_key::kRight, 52},
      {"Down goes to the end of this trick", 5, game_key::kDown, 8},
      {"Down from a trick's end goes to the next's", 4, game_key::kDown, 8},
      {"Down stops at the end", 52, game_key::kDown, 52},
      {"Up goes back to the end of the trick before", 6, game_key::kUp, 4},
      {"Up from a trick's end goes to the one before", 8, game_key::kUp, 4},
      {"Up from the first trick goes to the start", 3, game_key::kUp, 0},
      {"Home", 30, game_key::kHome, 0},
      {"End", 30, game_key::kEnd, 52},
      {"a letter does nothing", 7, 'x', 7},
  };
  for (const Row& r : rows) {
    // Each row first jumps to its own start, so no row depends on where the one before it ended.
    DispatchEvent(Simple(EventKind::HandReviewGoTo, r.from));
    ASSERT_EQ(frmHandReview.Step, r.from) << r.name;
    DispatchEvent(Simple(EventKind::HandReviewKey, r.key));
    EXPECT_EQ(frmHandReview.Step, r.to) << r.name;
  }
  // a row of the list goes to its trick's end when no card in it cost anything
  DispatchEvent(Simple(EventKind::HandReviewGoTo, frmHandReview.Tricks[2].JumpTo));
  // Row 2 is the third trick, cards 9 to 12, so its end is step 12.
  EXPECT_EQ(frmHandReview.Step, 12);
  EXPECT_EQ(frmHandReview.CurrentTrick, 2);

  DispatchEvent(Simple(EventKind::HandReviewKey, game_key::kEscape));
  EXPECT_FALSE(frmHandReview.Visible);
  // closed, its keys do nothing; opened again, it is where it was left
  DispatchEvent(Simple(EventKind::HandReviewKey, game_key::kHome));
  DispatchEvent(MenuEvent("MnuHandReview"));
  // Had the closed window taken the Home key, this would be 0; 12 shows both that the key was
  // ignored and that the place was kept.
  EXPECT_EQ(frmHandReview.Step, 12);
  DispatchEvent(Simple(EventKind::HandReviewClose));
  EXPECT_FALSE(frmHandReview.Visible);
}

TEST_F(HandReviewModelTest, ACardThatCostATrickIsMarkedInWordsOnItsStepAndItsTrick) {
  HandAnalysis a;
  for (auto& c : a.cards) c = {13, 13};  // South's side takes every trick, whatever is played
  // Each pair counts tricks for the side of the seat that played the card. Pat leads every trick,
  // so even indexes are North-South's cards, with 13 to take, and odd ones West-East's, with 0.
  for (size_t i = 0; i < 52; i += 2) a.cards[i] = {13, 13};
  for (size_t i = 1; i < 52; i += 2) a.cards[i] = {0, 0};
  // Index 5 is the sixth card played, so it is step 6 that shows it; step n describes cards[n -
  // 1].
  a.cards[5] = {1, 0};  // West's Three of Clubs gave away West-East's one trick
  a.cards[6] = {13, 13};
  a.cardsDone = 52;
  a.parNorthSouth = 12;

  const HandReviewForm costly = Fill(a, 6);
  EXPECT_TRUE(costly.JustPlayedCostly);
  EXPECT_EQ(
      costly.StepLine,
      "Trick 2, card 2: Wes played Three of Clubs. West-East could take 1 trick before it and 0 after: it cost 1 "
      "trick.");
  EXPECT_EQ(costly.Spoken, "Wes, Three of Clubs: 1 before, 0 after, cost 1 trick.");

  // One step on, in the same trick, the mark is gone from the step: it belongs to the card just
  // played, while the trick's row in the list keeps it.
  const HandReviewForm plain = Fill(a, 7);
  EXPECT_FALSE(plain.JustPlayedCostly);
  EXPECT_EQ(
      plain.StepLine,
      "Trick 2, card 3: Nora played Three of Hearts. North-South could take 13 tricks before it and 13 after.");

  // The list holds the whole hand whatever the step, here all 13 tricks at step 6.
  ASSERT_EQ(costly.Tricks.size(), 13u);
  const HandReviewTrickRow& second = costly.Tricks[1];
  EXPECT_TRUE(second.Costly);
  // The short text marks the costly card with brackets; the spoken text names its player and card
  // instead, since brackets may not be heard.
  EXPECT_EQ(second.Text, "2. South: 3\u2666 [3\u2663] 3\u2665 3\u2660 - South, cost 1");
  EXPECT_EQ(second.Spoken,
            "Trick 2, Pat led: Three of Diamonds, Three of Clubs, Three of Hearts, Three of Spades; Pat won. Wes's "
            "Three of Clubs cost 1 trick.");
  EXPECT_EQ(second.JumpTo, 6) << "the list goes to the card that cost";
  for (size_t t = 0; t < 13; ++t)
    if (t != 1) {
      EXPECT_FALSE(costly.Tricks[t].Costly) << t;
      EXPECT_EQ(costly.Tricks[t].JumpTo, static_cast<int16_t>(4 * (t + 1))) << t;
    }
  EXPECT_EQ(costly.Tricks[0].Text, "1. South: 2\u2666 2\u2663 2\u2665 2\u2660 - South");
}

TEST_F(HandReviewModelTest, TheParLineTheContractsAgainstItAndTheProgress) {
  // A par of -1 means not yet known, and the "at par" scores are then left out. Par and progress
  // are separate: par can be known while most cards are still to do.
  struct Row {
    const char* name;
    int cardsDone;
    int8_t par;
    bool analysing;
    const char* parLine;
    const char* scores;
    const char* progress;
  };
  // North-South bid 9 and made 13, West-East bid 3 and made none
  const Row rows[] = {
      {"done", 52, 8, false, "Par: North-South 8 tricks, West-East 5",
       "North-South bid 9 and made 13: 94; at par -90. West-East bid 3 and made 0: -30; at par 32.", ""},
      {"par known first", 23, 13, true, "Par: North-South 13 tricks, West-East 0",
       "North-South bid 9 and made 13: 94; at par 94. West-East bid 3 and made 0: -30; at par -30.",
       "Analysing: 23 of 52 cards"},
      {"under way", 0, -1, true, "Par: not yet known",
       "North-South bid 9 and made 13: 94. West-East bid 3 and made 0: -30.", "Analysing: 0 of 52 cards"},
      {"stopped", 0, -1, false, "Par: not yet known",
       "North-South bid 9 and made 13: 94. West-East bid 3 and made 0: -30.",
       "Analysis stopped at 0 of 52 cards: the rest is not yet known."},
  };
  // A side that makes its bid scores ten a trick bid and one for each trick over, and loses ten a
  // trick bid if it falls short: 9 bid and 13 made is 90 + 4 = 94, but par 8 gives -90. West-East
  // get the other 13 - 8 = 5 tricks at par, so their bid of 3 scores 30 + 2 = 32.
  for (const Row& r : rows) {
    HandAnalysis a;
    a.cardsDone = r.cardsDone;
    a.parNorthSouth = r.par;
    // Even at step 0 the scores use the tricks of the finished hand, not those won up to the step.
    const HandReviewForm f = Fill(a, 0, r.analysing);
    EXPECT_EQ(f.ParLine, r.parLine) << r.name;
    EXPECT_EQ(f.ParScoresLine, r.scores) << r.name;
    EXPECT_EQ(f.ProgressLine, r.progress) << r.name;
  }
}

TEST_F(HandReviewModelTest, WithNoHandPlayedOutItSaysSoAndShowsNoCards) {
  struct Row {
    const char* name;
    bool inPlay;
  };
  for (const Row r : {Row{"before the first deal", false}, Row{"the first hand in play", true}}) {
    handLog.hands.clear();
    if (r.inPlay) {
      LoggedHand h = hand;
      h.scored = false;
      // Nine cards are two full tricks and the lead to the third.
      h.plays.resize(9);
      handLog.hands.push_back(h);
    }
    DispatchEvent(MenuEvent("MnuHandReview"));
    EXPECT_TRUE(frmHandReview.Visible) << r.name;
    EXPECT_FALSE(frmHandReview.HasHand) << r.name;
    EXPECT_EQ(frmHandReview.NoHandText,
              "No hand has been played out yet in this game: a hand in play is not reviewed.");
    EXPECT_EQ(frmHandReview.Hands, (std::array<std::vector<int16_t>, 4>{})) << r.name;
    EXPECT_TRUE(frmHandReview.Tricks.empty()) << r.name;
    DispatchEvent(Simple(EventKind::HandReviewKey, game_key::kRight));
    EXPECT_EQ(frmHandReview.Step, 0) << r.name;
    HandReview_Close();
  }
  // with a hand in play after one played out, the one played out is reviewed
  LoggedHand inPlay = hand;
  inPlay.scored = false;
  inPlay.plays.resize(3);
  handLog.hands = {hand, inPlay};
  DispatchEvent(MenuEvent("MnuHandReview"));
  EXPECT_TRUE(frmHandReview.HasHand);
  // Thirteen rows can only come from the finished hand; the one in play, though later in the log,
  // has just three cards.
  EXPECT_EQ(frmHandReview.Tricks.size(), 13u);
}

TEST_F(HandReviewModelTest, RAtTheScoresDialogOpensTheReviewAndTheDialogIsAnsweredAfterIt) {
  // At the end-of-hand dialog the player presses R, steps a trick, closes the review, then
  // answers the dialog by its own keys as before: the first key shows the mark, Enter answers.
  p.dialog_policy = [this]() -> int16_t {
    // Both events are queued before the dialog takes its first key, so R opens the review and Down
    // then steps it from 0 to 4.
    p.Post(KeyEvent('r'));
    p.Post(Simple(EventKind::HandReviewKey, game_key::kDown));
    return -1;  // no click of its own: the keys answer
  };
  std::vector<HandReviewForm> seen;
  // Runs at each wait, but acts only once: the first time the review is up, when it keeps a copy
  // of the form to check after the window has closed.
  p.on_wait = [&](int64_t) {
    if (!frmHandReview.Visible || !seen.empty()) return;
    seen.push_back(frmHandReview);
    EXPECT_TRUE(MFormDeluxe.Visible) << "the dialog stays under the review";
    // The close is queued ahead of the keys so that they reach the dialog. The first Right only
    // shows the mark, the second moves it to Save and Exit, Left brings it back to Next Hand and
    // Enter gives answer 0.
    p.Post(Simple(EventKind::HandReviewClose));
    p.Post(KeyEvent(game_key::kRight));
    p.Post(KeyEvent(game_key::kRight));
    p.Post(KeyEvent(game_key::kLeft));
    p.Post(KeyEvent(game_key::kEnter));
  };
  DealNewRound();
  ASSERT_FALSE(seen.empty()) << "the review opened over the dialog";
  EXPECT_TRUE(seen.front().OverDialog);
  EXPECT_TRUE(seen.front().HasHand);
  EXPECT_EQ(seen.front().Step, 4) << "and stepped a trick";
  EXPECT_EQ(seen.front().Tricks.size(), 13u);
  EXPECT_FALSE(frmHandReview.Visible);
  ASSERT_EQ(rec.dialogs.size(), 1u);
  const flowtest::Recorder::Dialog& d = rec.dialogs.back();
  EXPECT_EQ(d.title, "Scores");
  EXPECT_EQ(d.b1, "Next Hand");
  EXPECT_EQ(d.b2, "Save and Exit");
  EXPECT_EQ(d.b3, "");
  EXPECT_EQ(d.answer, 0) << "answered by its own keys after the review";
  EXPECT_TRUE(TakeDealAfterHand()) << "Next Hand, as before";
}

TEST_F(HandReviewModelTest, ROpensTheReviewOnlyAtTheEndOfAHand) {
  struct Row {
    const char* name;
    const char* title;
    bool scored;
    bool opens;
  };
  // Two things must hold together: the dialog's title is that of a hand's or game's end, and the
  // log's hand is scored. The last two rows each break one of them.
  const Row rows[] = {
      {"the scores", "   Scores", true, true},
      {"the game's end", "   Game Over", true, true},
      {"another question", "   Really Exit?", true, false},
      {"the scores' title over a hand not scored", "   Scores", false, false},
  };
  for (const Row& r : rows) {
    LoggedHand h = hand;
    h.scored = r.scored;
    handLog.hands = {h};
    // The dialog is only made to look open, by setting its fields; no hand is dealt and nothing
    // waits for an answer.
    MFormDeluxe.Visible = true;
    MFormDeluxe.Label3.Caption = r.title;
    KeyPressed('r');
    EXPECT_EQ(frmHandReview.Visible, r.opens) << r.name;
    EXPECT_EQ(frmHandReview.OverDialog, r.opens) << r.name;
    // Without this a review opened by one row would still be visible when the next expects none.
    HandReview_Close();
  }
  // the menu is the table's: the dialog holds it back
  DispatchEvent(MenuEvent("MnuHandReview"));
  // MFormDeluxe is still visible from the loop above, and that is what makes the menu event do
  // nothing.
  EXPECT_FALSE(frmHandReview.Visible);
}

}  // namespace
}  // namespace larkspur
