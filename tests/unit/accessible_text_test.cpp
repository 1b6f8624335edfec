// What a screen reader says for the table's controls and of the game as it goes: the card
// names by seat, the trumps, the score rows, the places in the hand, and each fact spoken once.
#include <string>
#include <vector>

#include "app/accessible_text.h"
#include "app/keyboard.h"
#include "app/spoken_news.h"
#include "core/play_card.h"
#include "core/trick_loop.h"
#include "hand_fixture.h"
#include "table/hand_layout.h"

namespace larkspur::test {
namespace {

class SpokenTextTest : public HandTest {
 protected:
  void SetUp() override {
    HandTest::SetUp();
    Everything(kNoHand);
    Give(kPlayer, {"QH", "TS", "2S", "AH", "5D", "9C"});  // in hand order: 5D 9C QH AH 2S TS
    for (int i = 1; i <= kDeckSize; ++i) FrmMain.Cds[i].Visible = game.Cards[i].Place == kPlayer;
    DisplayPlayerHand();
    for (int16_t c : HandOrder()) FrmMain.Cds[c].Picture = c;  // the hand face up
    FrmMain.Visible = true;
    FrmMain.imgtrumps.Visible = true;  // the deal is done
    game.GameOn = kYes;
    ResetSpokenNews();
  }
  // A card shown face up where the seat's played card lies.
  void OnTable(int16_t seat, const std::string& code) {
    const int16_t c = Card(code);
    game.Cards[c].Place = kNoHand;
    FrmMain.Cds[c].Picture = c;
    FrmMain.Cds[c].Visible = true;
    FrmMain.Cds[c].Left = kPlayedCardSpots[static_cast<size_t>(seat)].Left;
    FrmMain.Cds[c].Top = kPlayedCardSpots[static_cast<size_t>(seat)].Top;
  }
  void FaceDown(int16_t seat, const std::string& code) {
    const int16_t c = Card(code);
    game.Cards[c].Place = seat;
    FrmMain.Cds[c].Picture = pic::kBack;
  }
  std::vector<std::string> News() { return TakeSpokenNews(); }
};

TEST_F(SpokenTextTest, EveryCardIsNamedByWhereItLies) {
  struct Case {
    const char* name;
    int16_t seat;
    bool faceUp;
    std::string code, spoken;
  };
  const std::vector<Case> cases = {
      {"west face down", kWest, false, "3H", "Wes's card, face down"},
      {"north face down", kNorth, false, "4H", "Nora's card, face down"},
      {"east face down", kEast, false, "5H", "Ed's card, face down"},
      {"played by the player", kPlayer, true, "AS", "Pat played Ace of Spades"},
      {"played by west", kWest, true, "KS", "Wes played King of Spades"},
      {"played by north", kNorth, true, "JD", "Nora played Jack of Diamonds"},
      {"played by east", kEast, true, "7C", "Ed played Seven of Clubs"},
  };
  for (const Case& c : cases) {
    if (c.faceUp) OnTable(c.seat, c.code);
    else FaceDown(c.seat, c.code);
    EXPECT_EQ(CardSpokenName(Card(c.code)), c.spoken) << c.name;
  }
  EXPECT_EQ(CardSpokenName(Card("QH")), "Queen of Hearts");  // the player's own, in the hand
  FaceDown(kNoHand, "6H");
  EXPECT_EQ(CardSpokenName(Card("6H")), "Card, face down");  // the pack, before the deal
  for (int16_t outside : {int16_t{0}, int16_t{-1}, int16_t{kDeckSize + 1}}) {
    EXPECT_EQ(CardSpokenName(outside), "") << outside;
    EXPECT_EQ(CardSpokenDescription(outside), "") << outside;
    EXPECT_EQ(CardPlaceSpoken(outside), "") << outside;
  }
}

TEST_F(SpokenTextTest, TheHandsCardsKeepTheirPlaceAndEachSuitSaysItsCount) {
  struct Case {
    std::string code, description;
  };
  const std::vector<Case> cases = {
      {"5D", "1 of 6, 1 Diamonds"}, {"9C", "2 of 6, 1 Clubs"}, {"QH", "3 of 6, 2 Hearts"}, {"AH", "4 of 6"},
      {"2S", "5 of 6, 2 Spades"},   {"TS", "6 of 6"},
  };
  for (const Case& c : cases) EXPECT_EQ(CardSpokenDescription(Card(c.code)), c.description) << c.code;
  OnTable(kWest, "KS");
  EXPECT_EQ(CardSpokenDescription(Card("KS")), "");  // not the player's
  FrmMain.imgtrumps.Visible = false;                 // still dealing
  EXPECT_EQ(CardSpokenDescription(Card("5D")), "");
}

TEST_F(SpokenTextTest, NotPlayableIsSaidOnlyOfACardThatMayNotFollow) {
  game.HumanMayPlay = kYes;
  game.HumanHasPlayed = kNo;
  // The player's own lead: every card may be played, whatever suit led the last trick.
  game.Leader = kPlayer;
  game.StartSuit = kHearts;
  for (int16_t c : HandOrder()) EXPECT_EQ(CardSpokenDescription(c).find("not playable"), std::string::npos) << c;
  // West led a heart: the others may not follow.
  game.Leader = kWest;
  EXPECT_EQ(CardSpokenDescription(Card("QH")), "3 of 6, 2 Hearts");
  EXPECT_EQ(CardSpokenDescription(Card("TS")), "not playable, 6 of 6");
  EXPECT_EQ(CardSpokenDescription(Card("5D")), "not playable, 1 of 6, 1 Diamonds");
  game.HumanHasPlayed = kYes;  // the turn is over
  EXPECT_EQ(CardSpokenDescription(Card("TS")), "6 of 6");
}

TEST_F(SpokenTextTest, ARobotUnderItsDefaultNameIsSpokenByItsDirection) {
  game.PlayerName = "Player";
  game.Names = {"Player", "West Bot", "North Bot", "Ed"};
  EXPECT_EQ(SeatSpoken(kPlayer), "Player");
  EXPECT_EQ(SeatSpoken(kWest), "West");
  EXPECT_EQ(SeatSpoken(kNorth), "North");
  EXPECT_EQ(SeatSpoken(kEast), "Ed");  // a name of the player's choosing is said whole
  EXPECT_EQ(SeatSpoken(4), "");
  struct Case {
    const char *name, *line, *spoken;
  };
  const std::vector<Case> cases = {
      {"a bid", "West Bot bids 3", "West bids 3"},
      {"the dealer, blanks made one", "North  Bot is dealing. ", "North is dealing."},
      {"a card, with its comma", "West Bot, Two", "West, Two"},
      {"a chosen name", "Ed bids 2", "Ed bids 2"},
      {"the name only as the start of a word", "West Botham bids 3", "West Botham bids 3"},
      {"no seat at all", "How many tricks can you make?", "How many tricks can you make?"},
  };
  for (const Case& c : cases) EXPECT_EQ(SeatShortened(c.line), c.spoken) << c.name;
  game.Names[kEast] = "North Bot";  // the default name of another seat is a chosen name here
  EXPECT_EQ(SeatSpoken(kEast), "North Bot");
  game.Names[kWest] = "East";
  game.Names[kEast] = "East Bot";  // the longer of two names that begin the line is the seat
  EXPECT_EQ(SeatShortened("East Bot wins"), "East wins");
  EXPECT_EQ(SeatShortened("East wins"), "East wins");
}

TEST_F(SpokenTextTest, AllFourTrumpsAreNamed) {
  const std::vector<std::pair<int16_t, std::string>> cases = {{pic::kTrumpHearts, "Trumps: Hearts"},
                                                              {pic::kTrumpClubs, "Trumps: Clubs"},
                                                              {pic::kTrumpDiamonds, "Trumps: Diamonds"},
                                                              {pic::kTrumpSpades, "Trumps: Spades"},
                                                              {0, ""}};
  for (const auto& [picture, spoken] : cases) {
    FrmMain.imgtrumps.Picture = picture;
    EXPECT_EQ(TrumpsSpokenName(), spoken) << picture;
  }
}

TEST_F(SpokenTextTest, EachScoreRowReadsItsOwnNameBidAndMade) {
  FrmMainForm& f = FrmMain;
  struct Row {
    Label *name, *bid, *made;
    const char* who;
  };
  const std::vector<Row> rows = {{&f.LblNameScoreN, &f.LblNBid, &f.LblNTricks, "Nora"},
                                 {&f.LblNameScoreP, &f.LblPBid, &f.LblPTricks, "Pat"},
                                 {&f.LblPartnersP, &f.LblPNBid, &f.LblPNMade, "Partners"},
                                 {&f.LblNameScoreW, &f.LblWBid, &f.LblWTricks, "Wes"},
                                 {&f.LblNameScoreE, &f.LblEBid, &f.LblETricks, "Ed"},
                                 {&f.LblPartnersW, &f.LblWEBid, &f.LblWEMade, "Opponents"}};
  for (size_t r = 0; r < rows.size(); ++r) {
    rows[r].name->Caption = rows[r].who;
    rows[r].bid->Caption = std::to_string(r + 1);
    rows[r].made->Caption = std::to_string(r + 7);
  }
  for (int r = 0; r < 6; ++r) {
    const std::string who = rows[static_cast<size_t>(r)].who, bid = std::to_string(r + 1),
                      made = std::to_string(r + 7);
    EXPECT_EQ(ScoreSpokenName(r, ScoreCell::Name), who + " bid " + bid + ", made " + made) << r;
    EXPECT_EQ(ScoreSpokenName(r, ScoreCell::Bid), who + " bid " + bid) << r;
    EXPECT_EQ(ScoreSpokenName(r, ScoreCell::Made), who + " made " + made) << r;
  }
  EXPECT_EQ(ScoreSpokenName(-1, ScoreCell::Name), "");
  EXPECT_EQ(ScoreSpokenName(6, ScoreCell::Bid), "");
}

TEST_F(SpokenTextTest, EachFactOfTheGameIsNewsOnceInTheOrderItCame) {
  FrmMainForm& f = FrmMain;
  f.LblInfo.Visible = true;
  (void)News();  // the table as it stands
  f.LblInfo.Caption = "Ed is dealing. ";
  EXPECT_TRUE(News().empty());  // held through the deal's burst of events
  f.LblInfo.Caption = "Pat you will bid first";
  f.imgtrumps.Picture = pic::kTrumpSpades;
  EXPECT_EQ(News(), (std::vector<std::string>{"Ed is dealing.", "Trumps: Spades", "Pat you will bid first"}));
  EXPECT_TRUE(News().empty());  // nothing new, nothing said
  f.LblInfo.Caption = "Nora deciding what to bid";
  EXPECT_TRUE(News().empty());  // the bid itself follows
  f.LblName[kNorth].Caption = "Nora bids 4";
  f.LblInfo.Caption = "Pat please make your bid";
  f.FramBids.Visible = true;
  // The prompt to bid is said by the panel's question.
  EXPECT_EQ(News(), (std::vector<std::string>{"Nora bids 4", "How many tricks can you make?"}));
  EXPECT_TRUE(SpokenNewsAwaitsThePlayer());
  f.FramBids.Visible = false;
  game.Bids = {3, 2, 4, 3};
  f.LblName[kPlayer].Caption = "Pat bids 3";
  EXPECT_EQ(News(), (std::vector<std::string>{"Pat bids 3"}));
  EXPECT_FALSE(SpokenNewsAwaitsThePlayer());
  f.LblName[kEast].Caption = "Ed bids 3";
  f.LblName[kWest].Caption = "Wes bids 2";
  EXPECT_EQ(News(), (std::vector<std::string>{"Wes bids 2", "Ed bids 3", "Contracts: your team 7, their team 5"}));

  f.LblInfo.Caption = "Card being played is Two of Clubs";  // said with its seat instead
  f.LstCardsPlayed.AddItem("Wes", " played ", game.Cards[Card("KH")].CardName);
  f.LstCardsPlayed.AddItem("Nora", " played ", game.Cards[Card("3H")].CardName);
  f.LstCardsPlayed.AddItem("Ed", " played ", game.Cards[Card("2C")].CardName);
  // The lead whole, a card that follows by its rank, one off the suit whole.
  EXPECT_EQ(News(), (std::vector<std::string>{"Wes, King of Hearts", "Nora, Three", "Ed, Two of Clubs"}));
  f.LstCardsPlayed.AddItem("Pat", " played ", game.Cards[Card("QH")].CardName);
  SetCaption(f.LblInfo, "Wes", " won this trick and will now lead a card");
  EXPECT_EQ(News(), (std::vector<std::string>{"Pat, Queen", "Wes wins"}));
  EXPECT_TRUE(SpokenNewsAwaitsThePlayer());  // the trick's end is spoken at once
  f.LstCardsPlayed.AddItem(kTrickSeparator);
  f.LstCardsPlayed.AddItem("Wes", " played ", game.Cards[Card("4H")].CardName);
  EXPECT_EQ(News(), (std::vector<std::string>{"Wes, Four of Hearts"}));  // a new trick, a new lead
  SayOnRequest("asked");
  EXPECT_EQ(News(), (std::vector<std::string>{"asked"}));
  EXPECT_TRUE(News().empty());
}

TEST_F(SpokenTextTest, TheWelcomeAndTheTurnAreSpoken) {
  FrmMain.lblTitle.Visible = true;
  FrmMain.LblIntro.Visible = true;
  const std::vector<std::string> first = News();
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.front().rfind("Welcome to Larkspur. If this is your first time", 0), 0u) << first.front();
  EXPECT_TRUE(News().empty());
  FrmMain.lblTitle.Visible = false;
  FrmMain.LblIntro.Visible = false;
  UpdateKeyFocus();
  (void)News();
  // The mark stays on a card that may be played: the turn says it.
  game.HumanMayPlay = kYes;
  game.Leader = kPlayer;
  UpdateKeyFocus();
  EXPECT_EQ(News(), (std::vector<std::string>{"Your turn, Five of Diamonds"}));
  // The mark moves to the first card that follows the suit led: the reader says that card
  // as the focus follows it, and the turn is said alone.
  game.HumanMayPlay = kNo;
  UpdateKeyFocus();
  (void)News();
  game.Leader = kWest;
  game.StartSuit = kHearts;
  game.HumanMayPlay = kYes;
  UpdateKeyFocus();
  EXPECT_EQ(KeyFocus.index, Card("QH"));
  EXPECT_TRUE(News().empty());
  EXPECT_TRUE(SpokenNewsAwaitsThePlayer());
}

TEST_F(SpokenTextTest, TheKeysAnswersSayTheStateOfTheGame) {
  FrmMainForm& f = FrmMain;
  EXPECT_EQ(TrumpsAndContractsSpoken(), "No trumps yet. No bids yet");
  f.imgtrumps.Picture = pic::kTrumpClubs;
  f.LblName[kWest].Caption = "Wes bids 2";
  EXPECT_EQ(TrumpsAndContractsSpoken(), "Trumps are Clubs. Wes bids 2");
  game.Bids = {3, 2, 4, 3};
  f.LblName[kPlayer].Caption = "Pat bids 3";
  f.LblName[kNorth].Caption = "Nora bids 4";
  f.LblName[kEast].Caption = "Ed bids 3";
  EXPECT_EQ(TrumpsAndContractsSpoken(), "Trumps are Clubs. Contracts: your team 7, their team 5");

  EXPECT_EQ(TrickSoFarSpoken(), "No cards on the table");
  f.LstCardsPlayed.AddItem("Ed", " played ", game.Cards[Card("2C")].CardName);
  f.LstCardsPlayed.AddItem(kTrickSeparator);
  EXPECT_EQ(TrickSoFarSpoken(), "No cards on the table");
  f.LstCardsPlayed.AddItem("Wes", " played ", game.Cards[Card("KH")].CardName);
  f.LstCardsPlayed.AddItem("Nora", " played ", game.Cards[Card("3H")].CardName);
  EXPECT_EQ(TrickSoFarSpoken(), "This trick: Wes, King of Hearts; Nora, Three of Hearts");

  game.OurPoints = 40;
  game.TheirPoints = -20;
  f.LblPNBid.Caption = "7";
  f.LblWEBid.Caption = "5";
  f.LblPNMade.Caption = "2";
  f.LblWEMade.Caption = "1";
  EXPECT_EQ(ScoreSpoken(), "Score: your team 40, their team -20. Tricks: yours 2 of 7, theirs 1 of 5");

  Give(kWest, {"3H", "KH", "AS"});
  EXPECT_EQ(
      SuitsLeftSpoken(),
      "Your hand: 2 Spades, 2 Hearts, 1 Diamonds, 1 Clubs. Still out: 1 Spades, 2 Hearts, 0 Diamonds, 0 Clubs.");
}

}  // namespace
}  // namespace larkspur::test
