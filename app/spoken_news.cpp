#include "app/spoken_news.h"

#include <array>
#include <cstring>

#include "app/accessible_text.h"
#include "app/keyboard.h"
#include "base/game_state.h"
#include "core/trick_loop.h"
#include "forms/forms.h"

namespace larkspur {

namespace {

// What has been spoken already, so each fact is news once.
struct Heard {
  bool welcome = false;
  bool infoShown = false;
  std::string info;
  std::array<std::string, 4> names;
  std::string trumps;
  std::string contracts;
  size_t listLines = 0;
  bool bidPanel = false;
  uint16_t turnsOpened = 0;
  KeyboardFocus::Where where = KeyboardFocus::Where::None;  // the keyboard's focus at the last take
  int16_t index = 0;
  bool rested = false;  // the reader's focus was off the hand at the last take
  std::string dealer;   // held until the deal is done and trumps are shown
  std::vector<std::string> asked;
  bool awaits = false;
  bool noteShown = false;
  std::string note;
  bool goOnSaid = false;  // this hand: the relaxed pace's line is the same at every trick
};
Heard heard;

bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

const char* SuitPlural(int16_t suit) {
  switch (suit) {
    case kDiamonds: return "Diamonds";
    case kClubs: return "Clubs";
    case kHearts: return "Hearts";
    case kSpades: return "Spades";
    default: return "";
  }
}

// The seat whose name begins a line of the cards-played list, or -1.
int16_t SeatOfLine(const std::string& line) {
  for (int16_t s = 0; s < 4; ++s)
    if (line.rfind(SeatName(s) + " played ", 0) == 0) return s;
  return -1;
}

// The card a line of the cards-played list names, or 0.
int16_t CardOfLine(const std::string& line) {
  const size_t at = line.find(" played ");
  if (at == std::string::npos) return 0;
  const std::string name = line.substr(at + 8);
  for (int16_t i = 1; i <= kDeckSize; ++i)
    if (game.Cards[i].CardName == name) return i;
  return 0;
}

// A card of the list as spoken: the seat and the card, the suit left out where it follows the
// suit led ("North Bot, 3"), so a trick reads quickly and a card off the suit stands out.
std::string PlayedSpoken(const std::string& line, int16_t ledSuit) {
  const int16_t seat = SeatOfLine(line);
  const int16_t card = CardOfLine(line);
  if (seat < 0 || card == 0) return SeatShortened(line);
  const CardRec& c = game.Cards[card];
  const std::string rank = c.ValueName.substr(0, c.ValueName.find(' '));  // "Queen" of "Queen of  "
  const std::string what = c.Suit == ledSuit && !rank.empty() ? rank : c.CardName;
  return SeatSpoken(seat) + ", " + Spoken(what);
}

constexpr const char* kWon = " won this trick and will now lead a card";

std::string InfoSpoken(const std::string& caption) {
  // The bid itself follows at once; the wait for it says nothing new.
  if (EndsWith(caption, " deciding what to bid")) return {};
  // The bid panel's own question follows it.
  if (EndsWith(caption, " please make your bid")) return {};
  // The turn is spoken with the card the keyboard's mark is on.
  if (EndsWith(caption, " please play a card.")) return {};
  // The card is spoken with its seat as it lands on the table.
  if (caption.rfind("Card being played is", 0) == 0) return {};
  if (EndsWith(caption, kWon))
    return SeatShortened(caption.substr(0, caption.size() - std::strlen(kWon)) + " wins");
  return SeatShortened(caption);
}

// The contracts, once all four have bid: each seat's name label carries its bid until the
// next deal.
std::string ContractsNow() {
  for (const Label& name : FrmMain.LblName)
    if (name.Caption.find(" bids ") == std::string::npos) return {};
  const int ours = game.Bids[kPlayer] + game.Bids[kNorth], theirs = game.Bids[kWest] + game.Bids[kEast];
  // By team, as the score is said: four names take twice the words.
  return "Contracts: your team " + std::to_string(ours) + ", their team " + std::to_string(theirs);
}

// Each card put down since the last look, its suit left out where it follows the suit led.
void SayPlayedCards(std::vector<std::string>& news) {
  const std::vector<std::string>& items = FrmMain.LstCardsPlayed.Items;
  if (items.size() < heard.listLines) heard.listLines = 0;
  for (size_t i = heard.listLines; i < items.size(); ++i) {
    if (items[i].find(" played ") == std::string::npos) continue;
    // The suit led: the first card after the last separator before this line.
    int16_t led = 0;  // none for the lead itself, which is always spoken whole
    for (size_t j = i; j-- > 0;) {
      if (items[j] == kTrickSeparator) break;
      if (const int16_t c = CardOfLine(items[j])) led = game.Cards[c].Suit;
    }
    if (std::string line = PlayedSpoken(items[i], led); !line.empty()) news.push_back(std::move(line));
  }
  heard.listLines = items.size();
}

// The player's own line (a hint, the relaxed pace's "go on") waits for the player too.
void SayPlayersNote(std::vector<std::string>& news) {
  const FrmMainForm& f = FrmMain;
  if (f.LstCardsPlayed.Items.empty()) heard.goOnSaid = false;
  const bool noteShown = f.Visible && f.LblNote.Visible;
  if (noteShown && (!heard.noteShown || f.LblNote.Caption != heard.note)) {
    const bool goOn = f.LblNote.Caption == kGoOnLine;
    if (!goOn || !heard.goOnSaid) {
      if (std::string line = Spoken(f.LblNote.Caption); !line.empty()) news.push_back(std::move(line));
      heard.awaits = true;
    }
    heard.goOnSaid = heard.goOnSaid || goOn;
  }
  heard.noteShown = noteShown;
  heard.note = f.LblNote.Caption;
}

}  // namespace

std::vector<std::string> TakeSpokenNews() {
  std::vector<std::string> news;
  const FrmMainForm& f = FrmMain;
  auto say = [&news](std::string line) {
    if (!line.empty()) news.push_back(std::move(line));
  };

  const bool welcome = f.Visible && f.lblTitle.Visible && f.LblIntro.Visible;
  if (welcome && !heard.welcome) say(Spoken(f.lblTitle.Caption) + ". " + Spoken(f.LblIntro.Caption));
  heard.welcome = welcome;

  const bool infoShown = f.Visible && f.LblInfo.Visible;
  const bool infoNew = infoShown && (!heard.infoShown || f.LblInfo.Caption != heard.info);
  heard.infoShown = infoShown;
  heard.info = f.LblInfo.Caption;
  // The dealer is spoken with the trumps, once the deal is done: a reader flooded by the
  // deal's events drops what it is told in the midst of them.
  const bool dealing = infoNew && EndsWith(f.LblInfo.Caption, " is dealing. ");
  if (dealing) heard.dealer = InfoSpoken(f.LblInfo.Caption);

  const std::string trumps = TrumpsSpokenName();
  if (trumps != heard.trumps && !trumps.empty()) {
    say(std::move(heard.dealer));
    heard.dealer.clear();
    say(trumps);
  }
  heard.trumps = trumps;

  for (size_t s = 0; s < 4; ++s) {
    const std::string& name = f.LblName[s].Caption;
    if (name != heard.names[s] && name.find(" bids ") != std::string::npos) say(SeatShortened(name));
    heard.names[s] = name;
  }

  const std::string contracts = ContractsNow();
  if (contracts != heard.contracts) say(contracts);
  heard.contracts = contracts;

  SayPlayedCards(news);

  if (infoNew && !dealing) say(InfoSpoken(f.LblInfo.Caption));

  // What the player answers is spoken at once, and so is a trick's end: the sweep and the next
  // lead give it time to be heard before the player's turn.
  heard.awaits = infoNew && EndsWith(f.LblInfo.Caption, kWon);
  const bool bidPanel = f.Visible && f.FramBids.Visible;
  if (bidPanel && !heard.bidPanel) {
    say(Spoken(f.FramBids.Caption));
    heard.awaits = true;
  }
  heard.bidPanel = bidPanel;

  if (KeyFocus.turnsOpened != heard.turnsOpened && KeyFocus.where == KeyboardFocus::Where::Hand) {
    // Where the turn moves the focus, the reader says the card as it follows it, and a card of
    // the player's own heard after the others' is the turn; where the focus stays, the news says it.
    const bool moves = KeyFocus.where != heard.where || KeyFocus.index != heard.index || heard.rested;
    if (!moves) say("Your turn, " + CardSpokenName(KeyFocus.index));
    heard.awaits = true;
  }
  heard.turnsOpened = KeyFocus.turnsOpened;
  heard.where = KeyFocus.where;
  heard.index = KeyFocus.index;
  heard.rested = KeyFocus.readerRests;

  SayPlayersNote(news);

  // A dialog covers the table: what led to it is spoken first.
  if (MFormDeluxe.Visible) heard.awaits = true;

  heard.awaits = heard.awaits || !heard.asked.empty();
  for (std::string& line : heard.asked) say(std::move(line));
  heard.asked.clear();
  return news;
}

void SayOnRequest(std::string line) {
  if (!line.empty()) heard.asked.push_back(std::move(line));
}

bool SpokenNewsAwaitsThePlayer() { return heard.awaits; }

void ResetSpokenNews() { heard = Heard{}; }

std::string TrumpsAndContractsSpoken() {
  // Worded apart from the news ("Trumps: Clubs"), so an answer is not taken for a new fact.
  std::string s = TrumpsSpokenName();
  s = s.empty() ? "No trumps yet" : "Trumps are " + s.substr(s.find(": ") + 2);
  const std::string contracts = ContractsNow();
  if (!contracts.empty()) return s + ". " + contracts;
  std::string bids;
  for (int16_t seat = 0; seat < 4; ++seat)
    if (FrmMain.LblName[seat].Caption.find(" bids ") != std::string::npos)
      bids += (bids.empty() ? "" : ", ") + SeatShortened(FrmMain.LblName[seat].Caption);
  return s + ". " + (bids.empty() ? std::string("No bids yet") : bids);
}

std::string TrickSoFarSpoken() {
  const TrickRecord& r = game.Trick;
  // A trick won is off the table, though its cards stay the trick's until the next lead.
  if (r.InTrick() == 0 || r.WonAt == r.Start) return "No cards on the table";
  std::string s = "This trick: ";
  for (int position = 1; position <= r.InTrick(); ++position) {
    const PlayRec p = r.At(position);
    if (p.Seat < kPlayer || p.Seat > kEast || p.Card < 1 || p.Card > kDeckSize) continue;
    s += (position > 1 ? "; " : "") + SeatSpoken(p.Seat) + ", " + Spoken(game.Cards[p.Card].CardName);
  }
  return s;
}

std::string ScoreSpoken() {
  const FrmMainForm& f = FrmMain;
  // The teams by the status bar's words: the panel's row captions are short labels.
  return Spoken("Score: your team " + std::to_string(game.OurPoints) + ", their team " +
                std::to_string(game.TheirPoints) + ". Tricks: yours " + f.LblPNMade.Caption + " of " +
                f.LblPNBid.Caption + ", theirs " + f.LblWEMade.Caption + " of " + f.LblWEBid.Caption);
}

std::string SuitsLeftSpoken() {
  std::array<int, 8> mine{}, out{};  // by suit, 4..7
  for (int16_t i = 1; i <= kDeckSize; ++i) {
    const CardRec& c = game.Cards[i];
    if (!IsSuit(c.Suit)) continue;
    if (c.Place == kPlayer) ++mine[static_cast<size_t>(c.Suit)];
    else if (c.Place >= kWest && c.Place <= kEast) ++out[static_cast<size_t>(c.Suit)];
  }
  std::string hand = "Your hand:", others = "Still out:";
  for (int16_t suit : {kSpades, kHearts, kDiamonds, kClubs}) {
    hand += " " + std::to_string(mine[static_cast<size_t>(suit)]) + " " + SuitPlural(suit) + ",";
    others += " " + std::to_string(out[static_cast<size_t>(suit)]) + " " + SuitPlural(suit) + ",";
  }
  hand.back() = '.';
  others.back() = '.';
  return hand + " " + others;
}

}  // namespace larkspur
