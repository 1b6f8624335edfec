/*
 * Drives the commands that replay a hand or play a deal chosen by number, then compares the cards
 * on the table with the deal expected. A command that deals only prepares the deal and throws
 * HandAbandoned; DealOnly then runs DealNewRound as the driver would, and TableDeal reads the
 * result from `game`. The tests therefore keep to that order: command, DealOnly, TableDeal.
 * PlayHand supplies an earlier hand, which the tests look up through LatestHand.
 */
#include "app/deal_commands.h"

#include "core/bidding_round.h"
#include "core/deal.h"
#include "core/deal_number.h"
#include "core/driver.h"
#include "core/hand_log.h"
#include "core/score_sheet.h"
#include "flow_fixture.h"

namespace larkspur::flowtest {
namespace {

class DealCommandsTest : public FlowTest {
 protected:
  // Plays a hand from the deal until it is scored, before its dialog.
  void PlayHand() {
    // Throwing from the observer unwinds DealNewRound at the moment of scoring, so the hand is
    // complete but nothing after it runs.
    struct AtScore : GameObserver {
      void HandScored(int16_t, int16_t) override { throw StopHere{}; }
    } stop;
    observer = &stop;
    EXPECT_THROW(DealNewRound(), StopHere);
    // `stop` is a local, so the shared pointer must be put back before returning or it would
    // dangle. EXPECT_THROW does not leave the function on failure, so this line is reached either
    // way.
    observer = &rec;
  }
  // Deals the next hand, as the driver does after a command, and stops at its first wait for
  // the human.
  void DealOnly() {
    // The throwing policy stays installed afterwards. A test that needs a later hand played
    // through to its score must first put the earlier policy back, as the new-game test does with
    // `humanPlays`.
    p.idle_policy = []() -> std::optional<GameEvent> { throw StopHere{}; };
    EXPECT_THROW(DealNewRound(), StopHere);
  }
  // Reads the deal from the live cards and not from the hand log, so it checks what was really
  // dealt. Cards are numbered from 1, so the loop starts there and leaves element 0 alone.
  static NumberedDeal TableDeal() {
    NumberedDeal d;
    for (size_t i = 1; i <= kDeckSize; ++i) d.seats[i] = static_cast<int8_t>(game.Cards[i].Place);
    d.dealer = static_cast<int8_t>(game.Dealer);
    return d;
  }
  // The human's answers to the prompts in turn; nothing for Cancel.
  void Type(std::vector<std::optional<std::string>> answers) {
    // The position `n` lives inside the policy, hence `mutable`, and each call to Type starts
    // again from the first answer. Once the answers run out, further prompts are cancelled, so a
    // command that keeps asking comes to an end instead of looping.
    p.input_policy = [answers = std::move(answers), n = size_t{0}](const std::string&, const std::string&,
                                                                   const std::string&) mutable {
      return n < answers.size() ? answers[n++] : std::nullopt;
    };
  }
};

// The number alone decides the cards: the game's generator drawn from in between, by other
// deals, changes nothing.
TEST_F(DealCommandsTest, TheSameNumberGivesTheSameHandsAfterOtherDeals) {
  const DealNumber number = *ParseDealNumber("123456789012345678901234567");
  const NumberedDeal expected = *DealOfNumber(number);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    PlayHand();  // a deal drawn at random
    game.GameOn = kNo;
    Type({"123456789012345678901234567"});
    EXPECT_THROW(MnuPlayDeal_Click(), HandAbandoned);
    DealOnly();
    EXPECT_EQ(TableDeal(), expected);
    // The seat after the dealer leads, wrapping round: dealer 3 gives (3 + 1) % 4 = 0.
    EXPECT_EQ(game.Leader, (expected.dealer + 1) % 4);
    EXPECT_EQ(game.Trumps, TrumpsOfDealer(expected.dealer));
    ASSERT_NE(LatestHand(), nullptr);
    EXPECT_EQ(NumberOfDeal(LatestHand()->deal), number);
  }
}

TEST_F(DealCommandsTest, ReplayDealsTheLastHandAgainWithItsCardsAndDealer) {
  PlayHand();
  const NumberedDeal played = LatestHand()->deal;
  // Moves the dealer on, so the replay passes only if it restores the dealer recorded with the
  // hand and not the current one.
  NextDealer(game.Dealer);
  EXPECT_THROW(MnuReplayDeal_Click(), HandAbandoned);
  DealOnly();
  EXPECT_EQ(TableDeal(), played);
  // and the hand in play, cut short, is replayed as it was dealt
  const NumberedDeal inPlay = TableDeal();
  EXPECT_THROW(MnuReplayDeal_Click(), HandAbandoned);
  DealOnly();
  EXPECT_EQ(TableDeal(), inPlay);
}

TEST_F(DealCommandsTest, ReplayBeforeAnyDealSaysThereIsNone) {
  // With nothing to replay the command returns normally instead of throwing, so the hand in
  // progress, if there were one, would not be abandoned by this path.
  EXPECT_NO_THROW(MnuReplayDeal_Click());
  ASSERT_EQ(rec.dialogs.size(), 1u);
  EXPECT_EQ(rec.dialogs[0].prompt, "No deal has been played yet, so there is none to replay.");
  EXPECT_EQ(rec.dialogs[0].title, "Replay This Deal");
}

struct TypedRow {
  const char* name;
  // An empty optional stands for Cancel. A row with a secondPrompt must have text as its first
  // answer, because the test dereferences it.
  std::vector<std::optional<std::string>> answers;
  const char* dealt;         // the number dealt, or nullptr when the player cancels
  const char* secondPrompt;  // what the prompt says after the first answer, or nullptr
};

class TypedDealTest : public DealCommandsTest, public ::testing::WithParamInterface<TypedRow> {};

TEST_P(TypedDealTest, AGoodNumberIsDealtAndAWrongOneIsSaidAndAskedAgain) {
  const TypedRow& r = GetParam();
  Type(r.answers);
  if (r.dealt) {
    EXPECT_THROW(MnuPlayDeal_Click(), HandAbandoned);
    DealOnly();
    EXPECT_EQ(TableDeal(), *DealOfNumber(*ParseDealNumber(r.dealt)));
  } else {
    EXPECT_NO_THROW(MnuPlayDeal_Click());
    // No hand has been dealt before this in the test, so a null latest hand shows that cancelling
    // started nothing.
    EXPECT_EQ(LatestHand(), nullptr) << "nothing dealt";
  }
  ASSERT_FALSE(p.prompts.empty());
  EXPECT_EQ(p.prompts[0].prompt, "Type the number of the deal to play.");
  EXPECT_EQ(p.prompts[0].title, "Play Deal");
  EXPECT_EQ(p.prompts[0].defaultEntry, "");
  if (r.secondPrompt) {
    ASSERT_GE(p.prompts.size(), 2u);
    EXPECT_EQ(p.prompts[1].prompt, r.secondPrompt);
    EXPECT_EQ(p.prompts[1].defaultEntry, *r.answers[0]) << "the typed text stays to be mended";
  } else {
    EXPECT_EQ(p.prompts.size(), 1u);
  }
  // A wrong number is reported in the text of the next prompt, not in a dialog of its own.
  EXPECT_TRUE(rec.dialogs.empty());
}

// Joined to the literal before it by the compiler. The upper bound is spelled out so that the rows
// pin the exact text the player sees.
#define LARKSPUR_UPTO " Type a whole number from 1 to 214578951061955171356949760000."
// Blanks and commas are dropped, so " 1,234 567 " deals 1234567. The 200-character entry is
// shortened only in the message: the default entry is still compared with the full text.
INSTANTIATE_TEST_SUITE_P(
    Rows, TypedDealTest,
    ::testing::Values(
        TypedRow{"Digits", {"42"}, "42", nullptr},
        TypedRow{"BlanksAndCommasBetweenDigits", {" 1,234 567 "}, "1234567", nullptr},
        TypedRow{"TheLastNumber", {"214578951061955171356949760000"}, "214578951061955171356949760000", nullptr},
        TypedRow{"Cancelled", {std::nullopt}, nullptr, nullptr},
        TypedRow{"LettersThenGood", {"deal 7", "7"}, "7", "\"deal 7\" is not a deal number." LARKSPUR_UPTO},
        TypedRow{"ZeroThenCancel", {"0", std::nullopt}, nullptr, "\"0\" is not a deal number." LARKSPUR_UPTO},
        TypedRow{"EmptyThenCancel", {"", std::nullopt}, nullptr, "\"\" is not a deal number." LARKSPUR_UPTO},
        TypedRow{"OnePastTheLast",
                 {"214578951061955171356949760001", std::nullopt},
                 nullptr,
                 "\"214578951061955171356949760001\" is not a deal number." LARKSPUR_UPTO},
        TypedRow{"NegativeThenCancel", {"-5", std::nullopt}, nullptr, "\"-5\" is not a deal number." LARKSPUR_UPTO},
        TypedRow{"LongGarbageIsShownShort",
                 {std::string(200, 'x'), std::nullopt},
                 nullptr,
                 "\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\" is not a deal number." LARKSPUR_UPTO}),
    [](const ::testing::TestParamInfo<TypedRow>& info) { return std::string(info.param.name); });
#undef LARKSPUR_UPTO

TEST_F(DealCommandsTest, ThePromptOffersTheLastDealsNumber) {
  PlayHand();
  // Cancelling at once is enough here, since only the default text offered by the first prompt
  // matters.
  Type({std::nullopt});
  MnuPlayDeal_Click();
  ASSERT_EQ(p.prompts.size(), 1u);
  EXPECT_EQ(p.prompts[0].defaultEntry, DealNumberText(*NumberOfDeal(LatestHand()->deal)));
}

// A chosen deal starts a new game: its totals and the statistics count only hands dealt as
// they fell. A game with something to lose is given up only when the player says so.
TEST_F(DealCommandsTest, AChosenDealStartsANewGameAskingFirstWhenPointsWouldBeLost) {
  struct Row {
    const char* name;
    int16_t ours, theirs;
    bool handScored;
    int16_t answer;
    bool asked, dealt;
  };
  // Answer 0 is "Play Deal" and 1 is "Carry On". The last row has totals of 0 and 0 but one scored
  // hand and is still asked about, so the totals alone do not decide whether there is a game to
  // lose.
  const Row rows[] = {
      {"NoGameYet", 0, 0, false, 0, false, true},
      {"PointsCarryOn", 120, 85, true, 1, true, false},
      {"PointsPlayDeal", 120, 85, true, 0, true, true},
      {"BackToNothingButHandsScored", 0, 0, true, 1, true, false},
  };
  // Saved because DealOnly replaces the policy with one that throws, and PlayHand in a later row
  // needs the human's moves to reach the score.
  const auto humanPlays = p.idle_policy;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    rec = Recorder{};
    p.idle_policy = humanPlays;
    // Drops the rows left by the previous pass, so the count of one row after "Carry On" is this
    // pass's own hand.
    NewScoreSheet();
    if (r.handScored) PlayHand();
    game.GameOn = r.handScored ? kYes : kNo;
    // Set after PlayHand, whose scoring could otherwise change the totals the row asks for.
    game.OurPoints = r.ours;
    game.TheirPoints = r.theirs;
    p.dialog_policy = [&r] { return r.answer; };
    if (r.dealt) {
      EXPECT_THROW(PlayNumberedDeal(*DealOfNumber(99)), HandAbandoned);
      // Checked before DealOnly: the totals and the score sheet are already cleared when the
      // command throws, not at the deal that follows.
      EXPECT_EQ(game.OurPoints, 0);
      EXPECT_EQ(game.TheirPoints, 0);
      EXPECT_TRUE(ScoreSheetRows().empty());
      DealOnly();
      EXPECT_EQ(NumberOfDeal(TableDeal()), DealNumber{99});
      EXPECT_EQ(handLog.hands.size(), 1u) << "the new game's first hand";
    } else {
      EXPECT_NO_THROW(PlayNumberedDeal(*DealOfNumber(99)));
      EXPECT_EQ(game.OurPoints, r.ours);
      EXPECT_EQ(game.TheirPoints, r.theirs);
      EXPECT_EQ(ScoreSheetRows().size(), 1u);
    }
    ASSERT_EQ(rec.dialogs.size(), r.asked ? 1u : 0u);
    if (r.asked) {
      EXPECT_EQ(rec.dialogs[0].prompt,
                "Pat you are in the middle of a game. This deal starts a new game, and the game in progress "
                "will not be counted.");
      EXPECT_EQ(rec.dialogs[0].b1, "Play Deal");
      EXPECT_EQ(rec.dialogs[0].b2, "Carry On");
      EXPECT_EQ(rec.dialogs[0].title, "Start a New Game?");
    }
  }
}

}  // namespace
}  // namespace larkspur::flowtest
