/*
 * Turns the game state and the form models into phrases for a screen reader. Phrases are worked
 * out afresh from what game and FrmMain hold at that moment, and nothing is assigned to either.
 * What may be told about a card follows from its picture, so a card shown face down keeps its name
 * to itself. Longer phrases are built from shorter ones: a card's description wraps its place, and
 * a shortened line swaps the seat's name for SeatSpoken's. An empty string means there is nothing
 * to say.
 */
#include "app/accessible_text.h"

#include <algorithm>
#include <array>
#include <vector>

#include "app/keyboard.h"

#include "base/game_state.h"
#include "core/play_card.h"
#include "core/trick_rules.h"
#include "forms/forms.h"

namespace larkspur {

namespace {

bool IsFace(int16_t picture) { return picture >= pic::kFirstFace && picture <= pic::kLastFace; }

}  // namespace

std::string CardSpokenName(int16_t card) {
  if (card < 1 || card > kDeckSize) return {};
  const CardRec& c = game.Cards[card];
  const PictureBox& image = FrmMain.Cds[card];
  // The picture decides, not the card's place: with no face showing, only the seat holding the
  // card may be told, and a place outside West to East gives no seat either.
  if (!IsFace(image.Picture)) {
    if (c.Place >= kWest && c.Place <= kEast) return Spoken(SeatName(c.Place)) + "'s card, face down";
    return "Card, face down";
  }
  std::string name = Spoken(c.CardName);
  if (c.Place == kPlayer) return name;
  // A played card is known by where its picture stands: both coordinates must equal a seat's spot
  // exactly. Anywhere else the name is said alone.
  for (int16_t seat = 0; seat < 4; ++seat) {
    const TableSpot& s = kPlayedCardSpots[static_cast<size_t>(seat)];
    if (image.Left == s.Left && image.Top == s.Top) return Spoken(SeatName(seat)) + " played " + name;
  }
  return name;
}

std::string CardSpokenDescription(int16_t card) {
  if (card < 1 || card > kDeckSize || game.Cards[card].Place != kPlayer) return {};
  // A card counts as refused only while South is to play; outside that turn IsLegalPlay is not
  // asked, and the place is said without a verdict.
  const bool refused = IsYes(game.HumanMayPlay) && !IsYes(game.HumanHasPlayed) &&
                       !IsLegalPlay(kPlayer, card, game.Leader == kPlayer);
  std::string place = CardPlaceSpoken(card);
  if (!refused) return place;
  return place.empty() ? "not playable" : "not playable, " + place;
}

std::string CardPlaceSpoken(int16_t card) {
  // Read once the deal is done and trumps are shown: while the cards come in one by one, every
  // card's place would change with each, a flood of news to a reader.
  if (!FrmMain.imgtrumps.Visible) return {};
  const std::vector<int16_t> hand = HandOrder();
  const auto it = std::find(hand.begin(), hand.end(), card);
  if (it == hand.end()) return {};
  const size_t at = static_cast<size_t>(it - hand.begin());
  std::string place = std::to_string(at + 1) + " of " + std::to_string(hand.size());
  // The first card of a suit says how many of the suit follow, so the suits are found by ear.
  const int16_t suit = game.Cards[card].Suit;
  // The test for position 0 comes first, so hand[at - 1] is not read there. With four Hearts ahead
  // of three Clubs in a hand of 13, the card at 4 differs from the one at 3 and says "5 of 13, 3
  // Clubs".
  if (at == 0 || game.Cards[hand[at - 1]].Suit != suit) {
    const auto count =
        std::count_if(hand.begin(), hand.end(), [suit](int16_t c) { return game.Cards[c].Suit == suit; });
    place += ", " + std::to_string(count) + " " + Spoken(game.Cards[card].SuitName);
  }
  return place;
}

std::string SeatSpoken(int16_t seat) {
  if (seat < 0 || seat > 3) return {};
  static const std::array<const char*, 4> directions = {"South", "West", "North", "East"};
  std::string direction = directions[static_cast<size_t>(seat)];
  const std::string& name = SeatName(seat);
  // The default names are the direction and a word every robot shares, heard some eighty
  // times a hand.
  if (seat != kPlayer && name == direction + " Bot") return direction;
  return Spoken(name);
}

std::string SeatShortened(const std::string& line) {
  const std::string spoken = Spoken(line);
  int16_t seat = -1;
  size_t length = 0;
  for (int16_t s = 0; s < 4; ++s) {  // the longest name that begins the line, as a whole word
    const std::string name = Spoken(SeatName(s));
    const bool begins = !name.empty() && spoken.rfind(name, 0) == 0 &&
                        (spoken.size() == name.size() || spoken[name.size()] == ' ' || spoken[name.size()] == ',');
    // With seats named "Ann" and "Ann Lee", a line beginning "Ann Lee played" matches both, and
    // the longer must win or "Lee" would be left in the rest. Of two equal names the lower seat is
    // kept.
    if (begins && name.size() > length) {
      seat = s;
      length = name.size();
    }
  }
  return seat < 0 ? spoken : SeatSpoken(seat) + spoken.substr(length);
}

std::string TrumpsSpokenName() {
  switch (FrmMain.imgtrumps.Picture) {
    case pic::kTrumpHearts: return "Trumps: Hearts";
    case pic::kTrumpClubs: return "Trumps: Clubs";
    case pic::kTrumpDiamonds: return "Trumps: Diamonds";
    case pic::kTrumpSpades: return "Trumps: Spades";
    default: return {};
  }
}

std::string BidSpokenName(int16_t n) { return "Bid " + std::to_string(n); }

std::string ScoreSpokenName(int row, ScoreCell cell) {
  const FrmMainForm& f = FrmMain;
  struct Row {
    const Label *name, *bid, *made;
  };
  const std::array<Row, 6> rows = {{{&f.LblNameScoreN, &f.LblNBid, &f.LblNTricks},
                                    {&f.LblNameScoreP, &f.LblPBid, &f.LblPTricks},
                                    {&f.LblPartnersP, &f.LblPNBid, &f.LblPNMade},
                                    {&f.LblNameScoreW, &f.LblWBid, &f.LblWTricks},
                                    {&f.LblNameScoreE, &f.LblEBid, &f.LblETricks},
                                    {&f.LblPartnersW, &f.LblWEBid, &f.LblWEMade}}};
  if (row < 0 || row >= static_cast<int>(rows.size())) return {};
  const Row& r = rows[static_cast<size_t>(row)];
  const std::string who = Spoken(r.name->Caption);
  std::string bid = who + " bid " + Spoken(r.bid->Caption);
  switch (cell) {
    case ScoreCell::Name: return bid + ", made " + Spoken(r.made->Caption);
    case ScoreCell::Bid: return bid;
    case ScoreCell::Made: return who + " made " + Spoken(r.made->Caption);
  }
  return {};
}

std::string PlayedLineSpoken(const std::string& line) {
  // The raw line is tested, before Spoken is applied, and the word needs a blank on both sides to
  // count.
  if (line.find(" played ") == std::string::npos) return {};
  return Spoken(line);
}

}  // namespace larkspur
