#pragma once
// Self-play: the real game, start-up to exit, on the headless platform, with the human's bids
// and cards made by a policy, and a transcript of one JSON object per line.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/deal_number.h"
#include "core/expert_robots.h"

namespace larkspur::selfplay {

enum class Human { Robot, Random };

struct Options {
  uint64_t seed = 1;
  int64_t games = 1;  // used when hands is 0
  int64_t hands = 0;  // when > 0: stop after this many hands
  Human human = Human::Robot;
  // Empty: a fresh temporary folder, removed afterwards. A folder not there yet is made with
  // the fresh-install files; a path that is not a writable folder is refused before any play.
  std::string dataDir;
  bool transcript = true;
  bool help = false;                            // --help: print the usage and play nothing
  RobotLevel northSouth = RobotLevel::Classic;  // South too, when the human is a robot
  RobotLevel westEast = RobotLevel::Classic;
  bool duplicate = false;          // every deal twice, the partnerships' levels swapped
  std::optional<DealNumber> deal;  // --deal N: the first hand is deal N
  // --review: each card's play event gains its side's double-dummy tricks in the whole hand
  // with best play just before and just after it (dd_before, dd_after).
  bool review = false;
};

// One hand's outcome, North-South first.
struct HandOutcome {
  int16_t bid[2];
  int16_t made[2];
  int16_t score[2];
};

struct Result {
  int64_t hands = 0;
  int64_t games = 0;
  std::string errors;  // every message box the game showed (trapped errors), one a line
  // Stack used below RunSelfPlay's frame at the deepest wait of the first and the last hand.
  int64_t firstHandStack = 0;
  int64_t lastHandStack = 0;
  // Resident memory after the 100th hand (0 if fewer) and at the end, in kB.
  int64_t rssWarmKb = 0;
  int64_t rssEndKb = 0;
  std::vector<HandOutcome> outcomes;
  std::vector<bool> gamesWonByNorthSouth;
};

// Lines of the transcript, each with its newline.
using Sink = std::function<void(std::string_view)>;

// Parses the command line into options; on failure returns false with a message.
bool ParseArgs(int argc, char** argv, Options& options, bool& bench, bool& stats, std::string& error);
inline constexpr const char* kUsage =
    "usage: larkspur-selfplay [--seed N] [--games G | --hands H] [--human robot|random] [--data DIR]\n"
    "                         [--ns classic|expert] [--we classic|expert] [--duplicate] [--deal N]\n"
    "                         [--review] [--bench] [--stats] [--help]\n";

Result RunSelfPlay(const Options& options, const Sink& sink);

// The duplicate mode: the run as asked, then the same deals again with the levels swapped,
// and a closing line comparing the --ns level's partnership with the --we level's.
Result RunDuplicate(const Options& options, const Sink& sink);

}  // namespace larkspur::selfplay
