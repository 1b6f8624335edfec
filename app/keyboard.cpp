#include "app/keyboard.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "app/accessible_text.h"
#include "app/hand_review.h"
#include "app/spoken_news.h"
#include "base/events.h"
#include "base/game_state.h"
#include "base/platform.h"
#include "base/text_encoding.h"
#include "core/trick_rules.h"
#include "forms/forms.h"

namespace larkspur {

namespace {

using Where = KeyboardFocus::Where;

// Two keys typed within this time make one entry ("1" "0" for ten, "q" "h" for a card).
constexpr int64_t kTypingGapMs = 1000;

struct Typing {
  std::string keys;
  int64_t at = 0;
};

// Beside KeyFocus: what only the keys themselves need.
struct KeyState {
  bool handFromBids = false;  // Tab from the open bid panel to look over the hand
  size_t ordinal = 0;         // the marked card's place in the hand, kept when the card leaves it
  bool turnOpen = false;
  Typing typed;
};
KeyState keys;

// The answers that lose nothing, beside one that ends the game or erases its record.
const std::set<std::string> kSafeAnswers = {"Carry On", "Ooops No"};

bool IsMarkedCardPlayable(int16_t card) { return IsLegalPlay(kPlayer, card, game.Leader == kPlayer); }

std::vector<int> VisibleButtons() {
  std::vector<int> shown;
  for (int i = 0; i < 3; ++i)
    if (MFormDeluxe.Pic1[i].Visible) shown.push_back(i);
  return shown;
}

Where Context() {
  if (MFormDeluxe.Visible) return Where::Dialog;
  if (!FrmMain.Visible) return Where::None;
  const bool holding = !HandOrder().empty();
  if (FrmMain.FramBids.Visible) return keys.handFromBids && holding ? Where::Hand : Where::Bids;
  if (IsYes(game.GameOn) && holding) return Where::Hand;
  if (FrmMain.CmdDontShow.Visible) return Where::Welcome;
  return Where::None;
}

int16_t FirstIndex(Where w) {
  switch (w) {
    case Where::Hand: {
      const std::vector<int16_t> hand = HandOrder();
      if (IsYes(game.HumanMayPlay))
        for (int16_t c : hand)
          if (IsMarkedCardPlayable(c)) return c;
      return hand.empty() ? int16_t{0} : hand.front();
    }
    case Where::Bids: return 1;
    case Where::Dialog: {
      const std::vector<int> shown = VisibleButtons();
      // Where an answer gives up the game or its record, a stray Enter must give the other.
      for (int i : shown)
        if (kSafeAnswers.count(MFormDeluxe.Label1[static_cast<size_t>(i)].Caption)) return static_cast<int16_t>(i);
      return static_cast<int16_t>(shown.empty() ? 0 : shown.front());
    }
    default: return 0;
  }
}

void MarkCard(int16_t card) {
  const std::vector<int16_t> hand = HandOrder();
  const auto it = std::find(hand.begin(), hand.end(), card);
  if (it == hand.end()) return;
  KeyFocus.index = card;
  keys.ordinal = static_cast<size_t>(it - hand.begin());
}

// Starts a new entry when the last key is too long ago; returns the keys typed so far.
std::string& TypedKeys(char c) {
  const int64_t now = platform().Clock();
  if (now - keys.typed.at > kTypingGapMs) keys.typed.keys.clear();
  keys.typed.at = now;
  keys.typed.keys.push_back(c);
  return keys.typed.keys;
}

int16_t RankOf(const std::string& s) {
  if (s == "10" || s == "t") return 10;
  if (s.size() != 1) return 0;
  switch (s[0]) {
    case 'j': return kJack;
    case 'q': return kQueen;
    case 'k': return kKing;
    case 'a': return kAce;
    default: return s[0] >= '2' && s[0] <= '9' ? static_cast<int16_t>(s[0] - '0') : int16_t{0};
  }
}

int16_t SuitOf(char c) {
  switch (c) {
    case 'd': return kDiamonds;
    case 'c': return kClubs;
    case 'h': return kHearts;
    case 's': return kSpades;
    default: return 0;
  }
}

// The first card of the hand, left to right, that has the value (0: any) and suit (0: any).
int16_t FirstHeld(int16_t value, int16_t suit) {
  for (int16_t c : HandOrder()) {
    const CardRec& r = game.Cards[c];
    if ((value == 0 || r.Value == value) && (suit == 0 || r.Suit == suit)) return c;
  }
  return 0;
}

// A rank alone marks the first card of that rank; a rank and a suit mark that card; a suit
// letter on its own marks the first card of the suit.
void TypeInHand(char c) {
  std::string& typed = TypedKeys(c);
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (typed == "1") return;  // the start of "10"
    if (const int16_t rank = RankOf(typed)) {
      if (const int16_t card = FirstHeld(rank, 0)) MarkCard(card);
      return;
    }
    if (typed.size() >= 2) {
      const int16_t rank = RankOf(typed.substr(0, typed.size() - 1));
      const int16_t suit = SuitOf(typed.back());
      if (rank && suit) {
        if (const int16_t card = CardIndex(rank, suit); card && game.Cards[card].Place == kPlayer) MarkCard(card);
        typed.clear();
        return;
      }
    }
    if (typed.size() == 1) {
      if (const int16_t suit = SuitOf(typed[0])) {
        if (const int16_t card = FirstHeld(0, suit)) MarkCard(card);
      }
      typed.clear();
      return;
    }
    typed.assign(1, c);  // not a card: the key starts a new entry
  }
}

void TypeBid(char c) {
  std::string& typed = TypedKeys(c);
  if (c < '0' || c > '9') {
    typed.clear();
    return;
  }
  if (typed.size() == 2) {
    const int n = (typed[0] - '0') * 10 + (typed[1] - '0');
    if (n >= 10 && n <= 13) {
      KeyFocus.index = static_cast<int16_t>(n);
      typed.clear();
      return;
    }
    typed.assign(1, c);
  }
  if (c == '0') typed.clear();
  else KeyFocus.index = static_cast<int16_t>(c - '0');
}

// The bid number in the row above (-1) or below (+1), nearest across.
int16_t BidInRow(int16_t from, int dir) {
  const Label& here = FrmMain.LblBids[from];
  const double x = here.Left + here.Width / 2;
  int16_t best = from;
  double bestRow = 0, bestAcross = 0;
  for (int16_t n = 1; n <= 13; ++n) {
    const Label& l = FrmMain.LblBids[n];
    const double down = (l.Top - here.Top) * dir;
    if (down <= 0) continue;
    const double across = std::abs(l.Left + l.Width / 2 - x);
    if (best == from || down < bestRow || (down == bestRow && across < bestAcross)) {
      best = n;
      bestRow = down;
      bestAcross = across;
    }
  }
  return best;
}

void HandKey(int16_t key, bool shown) {
  if (key == game_key::kTab || key == game_key::kBackTab) {
    if (FrmMain.FramBids.Visible) keys.handFromBids = false;
    return;
  }
  if (key < 256) return TypeInHand(static_cast<char>(key));
  if (!shown) return;  // the first key shows where the mark is
  const std::vector<int16_t> hand = HandOrder();
  if (hand.empty()) return;
  size_t at = std::min(keys.ordinal, hand.size() - 1);
  switch (key) {
    case game_key::kLeft: at = at > 0 ? at - 1 : 0; break;
    case game_key::kRight: at = std::min(at + 1, hand.size() - 1); break;
    case game_key::kHome: at = 0; break;
    case game_key::kEnd: at = hand.size() - 1; break;
    case game_key::kEnter:
    case game_key::kSpace: platform().Post(CardClick(KeyFocus.index)); return;
    default: return;
  }
  MarkCard(hand[at]);
}

void BidsKey(int16_t key, bool shown) {
  if (key == game_key::kTab || key == game_key::kBackTab) {
    keys.handFromBids = true;
    return;
  }
  if (key < 256) return TypeBid(static_cast<char>(key));
  if (!shown) return;
  int16_t& n = KeyFocus.index;
  switch (key) {
    case game_key::kLeft: n = std::max<int16_t>(1, static_cast<int16_t>(n - 1)); break;
    case game_key::kRight: n = std::min<int16_t>(13, static_cast<int16_t>(n + 1)); break;
    case game_key::kUp: n = BidInRow(n, -1); break;
    case game_key::kDown: n = BidInRow(n, +1); break;
    case game_key::kHome: n = 1; break;
    case game_key::kEnd: n = 13; break;
    case game_key::kEnter:
    case game_key::kSpace: platform().Post(BidClick(n)); break;
    default: break;
  }
}

void DialogKey(int16_t key, bool shown) {
  const std::vector<int> buttons = VisibleButtons();
  if (buttons.empty()) return;
  const auto it = std::find(buttons.begin(), buttons.end(), KeyFocus.index);
  size_t at = it == buttons.end() ? 0 : static_cast<size_t>(it - buttons.begin());
  const size_t last = buttons.size() - 1;
  switch (key) {
    // The marked button is the dialog's default: Enter answers it at once.
    case game_key::kEnter:
    case game_key::kSpace:
      platform().Post(Simple(EventKind::DialogMouseDown, KeyFocus.index));
      platform().Post(Simple(EventKind::DialogClick, KeyFocus.index));
      return;
    case game_key::kTab: at = at == last ? 0 : at + 1; break;
    case game_key::kBackTab: at = at == 0 ? last : at - 1; break;
    case game_key::kLeft:
      if (shown && at > 0) --at;
      break;
    case game_key::kRight:
      if (shown && at < last) ++at;
      break;
    case game_key::kHome: at = 0; break;
    case game_key::kEnd: at = last; break;
    default: return;
  }
  KeyFocus.index = static_cast<int16_t>(buttons[at]);
}

}  // namespace

std::vector<int16_t> HandOrder() {
  std::vector<int16_t> hand;
  for (int16_t i = 1; i <= kDeckSize; ++i)
    if (game.Cards[i].Place == kPlayer && FrmMain.Cds[i].Visible) hand.push_back(i);
  std::stable_sort(hand.begin(), hand.end(),
                   [](int16_t a, int16_t b) { return FrmMain.Cds[a].Left < FrmMain.Cds[b].Left; });
  return hand;
}

void UpdateKeyFocus() {
  const Where w = Context();
  const bool turn = IsYes(game.HumanMayPlay) && !IsYes(game.HumanHasPlayed);
  const bool turnOpens = turn && !keys.turnOpen;
  keys.turnOpen = turn;
  if (w != Where::Bids && w != Where::Hand) keys.handFromBids = false;
  if (w != KeyFocus.where) {
    KeyFocus.where = w;
    KeyFocus.readerRests = false;
    KeyFocus.index = FirstIndex(w);
    keys.typed = {};
    keys.ordinal = 0;
    if (w == Where::Hand) MarkCard(KeyFocus.index);
    if (w == Where::Hand && turnOpens) ++KeyFocus.turnsOpened;
    return;
  }
  if (w == Where::Hand) {
    // A card that has left the hand gives its place to its neighbour.
    const std::vector<int16_t> hand = HandOrder();
    const auto it = std::find(hand.begin(), hand.end(), KeyFocus.index);
    if (it != hand.end()) keys.ordinal = static_cast<size_t>(it - hand.begin());
    else if (!hand.empty()) {
      KeyFocus.index = hand[std::min(keys.ordinal, hand.size() - 1)];
      KeyFocus.readerRests = true;
    }
    // The turn opens on a card that may be played.
    if (turnOpens) {
      KeyFocus.readerRests = false;
      if (!IsMarkedCardPlayable(KeyFocus.index)) MarkCard(FirstIndex(w));
      ++KeyFocus.turnsOpened;
    }
  } else if (w == Where::Dialog) {
    const std::vector<int> shown = VisibleButtons();
    if (std::find(shown.begin(), shown.end(), KeyFocus.index) == shown.end()) KeyFocus.index = FirstIndex(w);
  }
}

// The keys that ask for the state of the game: b the bids (trumps and contracts), p the trick
// played so far, g the game's score, l the cards left in each suit. None of them is a rank,
// a suit or a digit.
std::string Answer(int16_t key) {
  switch (key) {
    case 'b': return TrumpsAndContractsSpoken();
    case 'p': return TrickSoFarSpoken();
    case 'g': return ScoreSpoken();
    case 'l': return SuitsLeftSpoken();
    default: return {};
  }
}

// What the mark is on, as a reader says it: the first key, which only shows the mark, is
// heard too.
std::string MarkedSpoken() {
  switch (KeyFocus.where) {
    case Where::Hand: return CardSpokenName(KeyFocus.index);
    case Where::Bids: return BidSpokenName(KeyFocus.index);
    case Where::Dialog:
      if (KeyFocus.index >= 0 && KeyFocus.index <= 2)
        return Spoken(MFormDeluxe.Label1[static_cast<size_t>(KeyFocus.index)].Caption);
      return {};
    case Where::Welcome: return Spoken(FrmMain.CmdDontShow.Caption);
    case Where::None: return {};
  }
  return {};
}

void KeyPressed(int16_t key) {
  UpdateKeyFocus();
  if (FrmMain.Visible && !MFormDeluxe.Visible) {
    if (std::string answer = Answer(key); !answer.empty()) {
      SayOnRequest(std::move(answer));
      return;
    }
  }
  // R at the end-of-hand dialog looks back at the hand; the dialog waits to be answered.
  if (key == 'r' && KeyFocus.where == Where::Dialog && HandReviewFromDialog()) return;
  if (key == game_key::kEscape || KeyFocus.where == Where::None) return;  // no answer is safe to guess
  const bool shown = KeyFocus.markShown;
  KeyFocus.markShown = true;
  const KeyboardFocus before = KeyFocus;
  switch (KeyFocus.where) {
    case Where::Hand:
      KeyFocus.readerRests = false;
      HandKey(key, shown);
      break;
    case Where::Bids: BidsKey(key, shown); break;
    case Where::Dialog: DialogKey(key, shown); break;
    case Where::Welcome:
      if (key == game_key::kEnter || key == game_key::kSpace) platform().Post(Simple(EventKind::DontShowClick));
      break;
    case Where::None: break;
  }
  UpdateKeyFocus();
  // The focus did not move, so the reader says nothing of its own.
  if (!shown && KeyFocus.where == before.where && KeyFocus.index == before.index) SayOnRequest(MarkedSpoken());
}

bool AsksForTheState(int16_t key) { return !Answer(key).empty(); }

void MouseUsed() { KeyFocus.markShown = false; }

void ResetKeys() { keys = KeyState{}; }

}  // namespace larkspur
