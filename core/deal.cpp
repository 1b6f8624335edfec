/*
 * Gathers the pack, settles who deals, and gives out the cards while moving their pictures across
 * the table. A new hand needs PlacePackDeal, GetDealer and DealCards in that order: GetDealer
 * looks at a planned deal without using it up, and reads GameOn before DealCards sets it to yes.
 * The shared state is each card's Place, kNoHand while it is in the pack and the seat's number
 * once dealt.
 */
#include "core/deal.h"

#include <array>

#include "base/errors.h"
#include "base/game_state.h"
#include "base/platform.h"
#include "base/timings.h"
#include "core/bidding_round.h"
#include "forms/forms.h"
#include "table/hand_layout.h"
#include "table/table.h"

namespace larkspur {

namespace {

// The deal fixed in advance, taken up by the next DealCards; then the cards it dealt.
std::optional<NumberedDeal> plannedDeal;
// Filled from plannedDeal at the start of DealCards; while it is empty, DealOneCard draws at
// random.
std::optional<NumberedDeal> dealingNow;
std::optional<NumberedDeal> dealtDeal;

// The planned deal's lowest card for the seat still in the pack.
int16_t PlannedCard(int16_t seat) {
  // Moves on only because DealOneCard sets the card's Place straight after: with cards 3 and 7
  // planned for a seat, the first call gives 3 and the next 7.
  for (int16_t i = 1; i <= kDeckSize; ++i)
    if (dealingNow->seats[static_cast<size_t>(i)] == seat && game.Cards[i].Place == kNoHand) return i;
  throw GameError(err::kInvalidCall, "Invalid procedure call or argument");
}

struct DealRoute {
  int16_t seat;
  double firstLeft, firstTop;
  double secondLeft, secondTop;  // the Player's card keeps its Top
  void (*display)();
  bool soundBeforeLayout;
};

constexpr DealRoute kPlayerRoute{kPlayer, 4400, 4400, 3840.57, 4400, DisplayPlayerHand, true};
constexpr DealRoute kWestRoute{kWest, 3720, 3840, 2400, 3240, DisplayWestHand, false};
constexpr DealRoute kNorthRoute{kNorth, 4560, 3000, 3840, 1920, DisplayNorthHand, false};
constexpr DealRoute kEastRoute{kEast, 6240, 3480, 8520, 2900, DisplayEastHand, false};

// No trap of its own: an error ends the card and is reported by DealCards.
void DealOneCard(const DealRoute& r) {
  game.PauseTime = timing::kDealStep;
  const int16_t n = dealingNow ? PlannedCard(r.seat) : GetSingleCard();
  game.Cards.at(static_cast<size_t>(n)).Place = r.seat;
  PictureBox& image = FrmMain.Cds.at(static_cast<size_t>(n));
  image.Left = r.firstLeft;
  image.Top = r.firstTop;
  Pause();
  image.Left = r.secondLeft;
  image.Top = r.secondTop;
  if (r.soundBeforeLayout) {
    PlayCardSound();
    r.display();
  } else {
    r.display();
    PlayCardSound();
  }
}

bool PackHasCards() {
  for (int i = 1; i <= kDeckSize; ++i)
    if (game.Cards[i].Place == kNoHand) return true;
  return false;
}

}  // namespace

void PlacePackDeal() {
  Trap("PlacePackDeal", [] {
    dealtDeal.reset();
    for (int i = 1; i <= kDeckSize; ++i) {
      game.Cards[i].Place = kNoHand;
      PictureBox& image = FrmMain.Cds[i];
      image.Visible = true;
      SetPicture(image, pic::kBack);
      // Card 1 lies at 5040, 3720 and card 52 at 5142, 3618, in front of the rest.
      image.Left = 5040 + 2 * (i - 1);
      image.Top = 3720 - 2 * (i - 1);
      BringToFront(image);
      image.Visible = true;
    }
  });
}

void GetDealer() {
  Trap("GetDealer", [] {
    if (plannedDeal) {
      game.Dealer = plannedDeal->dealer;
    } else if (!IsYes(game.GameOn)) {
      platform().Randomize();
      // A draw of 0.6 gives 2.4, so seat 2, North.
      game.Dealer = WholePart(platform().Rnd() * 4);
    } else {
      game.Dealer = static_cast<int16_t>((game.Dealer + 1) % 4);
    }
    game.Leader = static_cast<int16_t>((game.Dealer + 1) % 4);
  });
}

int16_t GetSingleCard() {
  int16_t card = 0;
  Trap("GetSingleCard", [&] {
    Platform& p = platform();
    for (unsigned tries = 1;; ++tries) {
      int16_t n;
      do {
        p.Randomize();
        // A small draw such as 0.005 makes 0.26 and rounds to 0, which is no card, so it is drawn
        // again.
        n = RoundHalfEven(p.Rnd() * 52);
      } while (n == 0);
      if (game.Cards[n].Place == kNoHand) {
        card = n;
        return;
      }
      // Drawing from an empty pack would never end; only a caller outside the deal can ask.
      if (tries % 4096 == 0 && !PackHasCards())
        throw GameError(err::kInvalidCall, "Invalid procedure call or argument");
    }
  });
  return card;
}

void DealCards() {
  Trap("DealCards", [] {
    static constexpr std::array<void (*)(), 4> kDealTo = {DealPlayerCard, DealWestCard, DealNorthCard,
                                                          DealEastCard};
    dealingNow = plannedDeal;
    // Used up before the first card, so a deal unwound halfway is not repeated by the next one.
    plannedDeal.reset();
    game.GameOn = kYes;
    PlayAppSound("Shuffle.wav");
    const int dealer = game.Dealer;
    // With dealer 2 each pass serves seats 3, 0, 1, 2. kDealTo is indexed by seat, so its order
    // must match the seat numbers.
    for (int pass = 0; pass < 13; ++pass)
      for (int k = 1; k <= 4; ++k) kDealTo.at(static_cast<size_t>((dealer + k) % 4))();
    dealingNow.reset();
    // Recorded only once the whole pack is out, so CurrentDeal stays empty if the deal is cut
    // short.
    NumberedDeal dealt;
    for (size_t i = 1; i <= kDeckSize; ++i) dealt.seats[i] = static_cast<int8_t>(game.Cards[i].Place);
    dealt.dealer = static_cast<int8_t>(game.Dealer);
    dealtDeal = dealt;
    DisplayTrumps();
  });
}

void PlanNextDeal(const NumberedDeal& deal) { plannedDeal = deal; }

std::optional<NumberedDeal> CurrentDeal() { return dealtDeal; }

void ForgetDeals() {
  plannedDeal.reset();
  dealingNow.reset();
  dealtDeal.reset();
}

void DealPlayerCard() { DealOneCard(kPlayerRoute); }
void DealWestCard() { DealOneCard(kWestRoute); }
void DealNorthCard() { DealOneCard(kNorthRoute); }
void DealEastCard() { DealOneCard(kEastRoute); }

}  // namespace larkspur
