#pragma once
// A fresh deck and table for tests of bidding and play, and hands written as short codes:
// rank 2-9, T, J, Q, K, A, then suit D, C, H, S ("AS", "TH", "2D").

#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/events.h"
#include "app/session.h"
#include "base/game_state.h"
#include "base/headless_platform.h"
#include "forms/forms.h"

namespace larkspur::test {

inline int16_t Card(const std::string& code) {
  static const std::string kRanks = "23456789TJQKA";
  static const std::string kSuits = "DCHS";
  if (code.size() != 2) throw std::invalid_argument("card code " + code);
  const auto rank = kRanks.find(code[0]);
  const auto suit = kSuits.find(code[1]);
  if (rank == std::string::npos || suit == std::string::npos) throw std::invalid_argument("card code " + code);
  return static_cast<int16_t>(suit * 13 + rank + 1);
}

inline std::vector<int16_t> Cards(const std::vector<std::string>& codes) {
  std::vector<int16_t> out;
  for (const std::string& c : codes) out.push_back(Card(c));
  return out;
}

inline void Everything(int16_t seat) {
  for (int i = 1; i <= kDeckSize; ++i) game.Cards[i].Place = seat;
}
inline void Give(int16_t seat, const std::vector<std::string>& codes) {
  for (int16_t i : Cards(codes)) game.Cards[i].Place = seat;
}
inline void Gone(const std::vector<std::string>& codes) { Give(kNoHand, codes); }

// Cards already on the table in the current trick, in order of play from the lead (Leader).
inline void Trick(const std::vector<std::string>& codes) {
  game.Trick = TrickRecord{};
  for (size_t k = 0; k < codes.size(); ++k) {
    const int16_t c = Card(codes[k]);
    const auto seat = static_cast<int16_t>((game.Leader + k) % 4);
    game.Trick.Record(static_cast<int>(k + 1), seat, c, game.Cards[c].Suit);
    game.Cards[c].Place = kNoHand;
  }
}

class HandTest : public ::testing::Test {
 protected:
  // Every card starts in the human's hand, so nothing counts as played until a test says so.
  void SetUp() override {
    ResetSession();
    SetPlatform(&p);
    p.SetEventHandler(DispatchEvent);
    game.NormalPause = 150;
    SetItUp();
    ResetForms();
    game.PlayerName = "Pat";
    game.Names = {"Pat", "Wes", "Nora", "Ed"};
    Everything(kPlayer);
  }
  void TearDown() override { SetPlatform(nullptr); }

  HeadlessPlatform p;
};

}  // namespace larkspur::test
