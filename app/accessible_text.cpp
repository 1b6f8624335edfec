#include "app/accessible_text.h"

#include <array>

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
  if (!IsFace(image.Picture)) {
    if (c.Place >= kWest && c.Place <= kEast) return Spoken(SeatName(c.Place)) + "'s card, face down";
    return "Card, face down";
  }
  std::string name = Spoken(c.CardName);
  if (c.Place == kPlayer) return name;
  for (int16_t seat = 0; seat < 4; ++seat) {
    const TableSpot& s = kPlayedCardSpots[static_cast<size_t>(seat)];
    if (image.Left == s.Left && image.Top == s.Top) return Spoken(SeatName(seat)) + " played " + name;
  }
  return name;
}

std::string CardSpokenDescription(int16_t card) {
  if (card < 1 || card > kDeckSize || game.Cards[card].Place != kPlayer) return {};
  if (!IsYes(game.HumanMayPlay) || IsYes(game.HumanHasPlayed)) return {};
  return IsLegalPlay(kPlayer, card, game.Leader == kPlayer) ? std::string() : "not playable";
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
  if (line.find(" played ") == std::string::npos) return {};
  return Spoken(line);
}

}  // namespace larkspur
