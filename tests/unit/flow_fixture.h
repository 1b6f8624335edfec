#pragma once
// A started game for tests of the game's flow: the deck built, four names, a temp folder for
// the data files, a headless platform whose draws can be scripted, and a recorder of what
// the game reported through its observer.

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/events.h"
#include "app/session.h"
#include "base/game_state.h"
#include "base/headless_platform.h"
#include "base/observer.h"
#include "core/trick_rules.h"
#include "forms/forms.h"
#include "forms/help_forms.h"

namespace larkspur::flowtest {

// Draws from `draws` while any are left, then from the seeded generator; `on_wait` sees
// every wait before it is handled.
class TestPlatform : public HeadlessPlatform {
 public:
  double Rnd() override {
    if (draws.empty()) return HeadlessPlatform::Rnd();
    const double r = draws.front();
    draws.pop_front();
    return r;
  }
  void ProcessEvents(int64_t deadline) override {
    if (on_wait) on_wait(deadline);
    HeadlessPlatform::ProcessEvents(deadline);
  }
  std::deque<double> draws;
  std::function<void(int64_t deadline)> on_wait;
};

// A draw that makes GetSingleCard yield card n.
inline double DrawFor(int n) { return n / 52.0; }

struct Recorder : GameObserver {
  struct Dialog {
    std::string prompt, b1, b2, b3, title;
    int16_t icon, answer;
  };
  void Dealt() override { ++deals; }
  void BidMade(int16_t seat) override { bidders.push_back(seat); }
  void CardPlayed(int16_t, int16_t seat) override { players.push_back(seat); }
  void TrickDone() override { ++tricks; }
  void HandScored(int16_t our, int16_t their) override {
    ++hands;
    ourScore = our;
    theirScore = their;
  }
  void DialogAnswered(const std::string& prompt, const std::string& b1, const std::string& b2,
                      const std::string& b3, int16_t icon, const std::string& title) override {
    dialogs.push_back({prompt, b1, b2, b3, title, icon, game.DialogAnswer});
  }
  void GameEnded() override { ++games; }

  int deals = 0, tricks = 0, hands = 0, games = 0;
  int16_t ourScore = 0, theirScore = 0;
  std::vector<int16_t> bidders, players;
  std::vector<Dialog> dialogs;
};

// Thrown by a test's policy to stop the game at a chosen wait; no trap catches it.
struct StopHere {};

class FlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    dir_ =
        std::filesystem::temp_directory_path() / ("larkspur-flow-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
    p.app_path = dir_.string();
    p.record_sounds = true;
    ResetSession();
    SetPlatform(&p);
    p.SetEventHandler(DispatchEvent);
    game.NormalPause = 150;
    SetItUp();
    game.PlayerName = "Pat";
    game.Names = {"Pat", "Wes", "Nora", "Ed"};
    observer = &rec;
    // The human bids 3 and plays its lowest legal card unless a test says otherwise.
    p.idle_policy = [this]() -> std::optional<GameEvent> {
      if (++idleCalls > 100000) {
        ADD_FAILURE() << "the game keeps waiting for the human";
        throw StopHere{};
      }
      if (FrmMain.FramBids.Visible) return BidClick(humanBid);
      if (IsYes(game.HumanMayPlay)) return CardClick(LowestLegal());
      throw StopHere{};
    };
  }
  void TearDown() override {
    observer = nullptr;
    SetPlatform(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  static int16_t LowestLegal() {
    for (int16_t i = 1; i <= kDeckSize; ++i)
      if (game.Cards[i].Place == kPlayer && IsLegalPlay(kPlayer, i, game.Leader == kPlayer)) return i;
    return 0;
  }

  // The next hand is dealt by `dealer`: a game in progress passes the deal on.
  static void NextDealer(int16_t dealer) {
    game.GameOn = kYes;
    game.Dealer = static_cast<int16_t>((dealer + 3) % 4);
  }

  void WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  std::string ReadFile(const std::string& name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool HasSound(const std::string& name) const {
    for (const auto& s : p.sounds)
      if (s.size() >= name.size() && s.compare(s.size() - name.size(), name.size(), name) == 0) return true;
    return false;
  }

  std::filesystem::path dir_;
  TestPlatform p;
  Recorder rec;
  int16_t humanBid = 3;
  int idleCalls = 0;
};

}  // namespace larkspur::flowtest
