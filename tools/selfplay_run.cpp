/*
 * Plays whole games of the real program without a window and turns what happens into JSON lines
 * and totals. Run puts a headless platform under the game, queues a new game and hands control to
 * the driver; from then on the game calls back. HumanPolicy supplies South's bids and cards
 * whenever the game idles, while Watcher observes deals, plays and scores, answers the dialogs and
 * so decides when to stop. Both work on the global game state and forms, so one run must be over
 * before the next starts. The duplicate mode does two such runs on the same deals with the robot
 * levels swapped, and compares the sides.
 */
#include "tools/selfplay_run.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/app_folders.h"
#include "app/data_folder.h"
#include "app/events.h"
#include "app/menu_commands.h"
#include "app/session.h"
#include "app/startup.h"
#include "base/errors.h"
#include "base/game_state.h"
#include "base/headless_platform.h"
#include "base/observer.h"
#include "base/text_encoding.h"
#include "core/bidding.h"
#include "core/bidding_round.h"
#include "core/driver.h"
#include "core/expert_robots.h"
#include "core/robots.h"
#include "core/trick_rules.h"
#include "forms/forms.h"
#include "forms/help_forms.h"
#include "storage/folder_lock.h"

namespace larkspur::selfplay {

namespace {

// ---- JSON ----

void AppendHex4(std::string& out, unsigned v) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\u00";
  out += kHex[(v >> 4) & 0xF];
  out += kHex[v & 0xF];
}

// A JSON string. Text that is not UTF-8 (an 8-bit name from a data file) is read as Latin-1.
void AppendString(std::string& out, std::string_view s) {
  // Decided once for the whole string: valid UTF-8 passes through unescaped, but one bad byte
  // makes every byte from 0x80 up an escape, so the output is valid UTF-8 either way.
  const bool utf8 = IsValidUtf8(s);
  out += '"';
  for (char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    switch (ch) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20 || (!utf8 && c >= 0x80)) AppendHex4(out, c);
        else out += ch;
    }
  }
  out += '"';
}

// Builds one JSON object in a borrowed buffer. The constructor clears that buffer, so only one
// Line may be in progress on it, and nothing reaches the sink until End. Event names and keys are
// written without escaping and must be plain text.
class Line {
 public:
  explicit Line(std::string& buf, const char* event) : s_(buf) {
    s_.clear();
    s_ += "{\"event\":\"";
    s_ += event;
    s_ += '"';
  }
  Line& Num(const char* key, int64_t v) {
    Key(key);
    s_ += std::to_string(v);
    return *this;
  }
  Line& UNum(const char* key, uint64_t v) {
    Key(key);
    s_ += std::to_string(v);
    return *this;
  }
  Line& Str(const char* key, std::string_view v) {
    Key(key);
    AppendString(s_, v);
    return *this;
  }
  // Writes the key and hands out the buffer for a value built by hand. The caller must append one
  // complete JSON value before the next call on this Line.
  std::string& Raw(const char* key) {
    Key(key);
    return s_;
  }
  void End(const Sink& sink) {
    s_ += "}\n";
    sink(s_);
  }

 private:
  // The leading comma is always right because the constructor has already written the event
  // member.
  void Key(const char* key) {
    s_ += ",\"";
    s_ += key;
    s_ += "\":";
  }
  std::string& s_;
};

// ---- the run ----

int64_t ResidentKb() {
  // The second field of statm is the resident size in pages: with 4096-byte pages, 2500 pages give
  // 2500 * 4 = 10000 kB. An unreadable file gives 0.
  std::ifstream in("/proc/self/statm");
  long pages = 0, resident = 0;
  if (!(in >> pages >> resident)) return 0;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Receives the game's notifications during a run. Totals in the Result are updated before the
// transcript check, so they are complete even when no lines are written. Options, sink and Result
// are held by reference and must outlive it.
class Watcher : public GameObserver {
 public:
  Watcher(const Options& o, const Sink& sink, Result& r, const char* stackBase)
      : o_(o), sink_(sink), r_(r), stackBase_(stackBase) {}

  void Dealt() override {
    // At the second deal `deepest_` still holds the first hand's maximum, so it is saved before
    // the reset starts the next hand's measurement.
    if (dealt_ == 1) r_.firstHandStack = deepest_;
    deepest_ = 0;
    ++dealt_;
    ++hand_;
    // The replayed cards go in before anything below reads the table, so the deal line shows the
    // hand that will really be played. `dealt_` runs across games, unlike `hand_`, which makes it
    // the index into the recorded deals.
    if (replay_) Replay(static_cast<size_t>(dealt_ - 1));
    if (record_) {
      Deal d;
      for (int16_t i = 1; i <= kDeckSize; ++i) d.places[static_cast<size_t>(i)] = game.Cards[i].Place;
      d.dealer = game.Dealer;
      record_->push_back(d);
    }
    if (!o_.transcript) return;
    Line l(buf_, "deal");
    Ids(l).Num("dealer", game.Dealer).Num("trumps", game.Trumps);
    std::string& s = l.Raw("hands");
    s += '[';
    for (int16_t seat = 0; seat < 4; ++seat) {
      if (seat) s += ',';
      s += '[';
      bool first = true;
      for (int16_t i = 1; i <= kDeckSize; ++i) {
        if (game.Cards[i].Place != seat) continue;
        if (!first) s += ',';
        first = false;
        s += std::to_string(i);
      }
      s += ']';
    }
    s += ']';
    l.End(sink_);
  }

  void BidMade(int16_t seat) override {
    if (!o_.transcript) return;
    Line l(buf_, "bid");
    Ids(l).Num("seat", seat).Num("bid", game.Bids[seat]).Str("label", FrmMain.LblName[seat].Caption).End(sink_);
  }

  void CardPlayed(int16_t position, int16_t seat) override {
    if (!o_.transcript) return;
    // The unused first entry lets a position from 1 to 4 index directly: position 3 picks
    // ThirdCard.
    const int16_t cards[] = {0, game.FirstCard, game.SecondCard, game.ThirdCard, game.FourthCard};
    const auto& items = FrmMain.LstCardsPlayed.Items;
    Line l(buf_, "play");
    Ids(l)
        .Num("trick", game.TrickCount)
        .Num("position", position)
        .Num("seat", seat)
        .Num("card", cards[position])
        .Str("line", items.empty() ? std::string_view{} : std::string_view{items.back()})
        .End(sink_);
  }

  void TrickDone() override {
    if (!o_.transcript) return;
    Line l(buf_, "trick");
    Ids(l)
        .Num("trick", game.TrickCount)
        .Num("winner", game.TrickWinner)
        .Str("info", FrmMain.LblInfo.Caption)
        .End(sink_);
  }

  void HandScored(int16_t ourScore, int16_t theirScore) override {
    ++r_.hands;
    // Each pair holds our side first and theirs second. Partners sit at seats 0 and 2 against 1
    // and 3, so a side's tricks are the sum of two seats.
    r_.outcomes.push_back({{game.OurBid, game.TheirBid},
                           {static_cast<int16_t>(game.TricksWon[0] + game.TricksWon[2]),
                            static_cast<int16_t>(game.TricksWon[1] + game.TricksWon[3])},
                           {ourScore, theirScore}});
    // A reading after 100 hands gives a warmed-up baseline to set against the one at the end of
    // the run. A shorter run leaves it at 0.
    if (r_.hands == 100) rssWarm_ = ResidentKb();
    if (!o_.transcript) return;
    Line l(buf_, "hand");
    Ids(l)
        .Num("our_bid", game.OurBid)
        .Num("their_bid", game.TheirBid)
        .Num("our_made", game.TricksWon[0] + game.TricksWon[2])
        .Num("their_made", game.TricksWon[1] + game.TricksWon[3])
        .Num("our_score", ourScore)
        .Num("their_score", theirScore)
        .Num("our_points", game.OurPoints)
        .Num("their_points", game.TheirPoints)
        .End(sink_);
  }

  void DialogAnswered(const std::string& prompt, const std::string& b1, const std::string& b2,
                      const std::string& b3, int16_t icon, const std::string& title) override {
    if (!o_.transcript) return;
    Line l(buf_, "dialog");
    Ids(l).Str("title", title).Str("message", prompt);
    std::string& s = l.Raw("buttons");
    s += '[';
    AppendString(s, b1);
    s += ',';
    AppendString(s, b2);
    s += ',';
    AppendString(s, b3);
    s += ']';
    l.Num("icon", icon).Num("answer", game.DialogAnswer).End(sink_);
  }

  void GameEnded() override {
    ++r_.games;
    // Only a strictly higher score counts for North-South; equal points would go to West-East,
    // here and in the line below.
    r_.gamesWonByNorthSouth.push_back(game.OurPoints > game.TheirPoints);
    if (o_.transcript) {
      Line l(buf_, "game");
      l.Num("game", game_)
          .Str("winner", game.OurPoints > game.TheirPoints ? "NS" : "WE")
          .Num("our_points", game.OurPoints)
          .Num("their_points", game.TheirPoints)
          .Num("games_won", game.GamesWon)
          .Num("games_played", game.GamesPlayed)
          .End(sink_);
    }
    // Moved on only after the game line is written, so that line carries the finished game's
    // number. The next Dealt raises `hand_` from 0 to 1.
    ++game_;
    hand_ = 0;
  }

  // The dialogs: carry on until the count is reached, then leave by the second button.
  int16_t AnswerDialog() {
    NoteStack();
    const std::string& first = MFormDeluxe.Label1[0].Caption;
    // A hand count of 0 or less means no limit on hands; the run is then bounded by games.
    const bool handsReached = o_.hands > 0 && r_.hands >= o_.hands;
    if (first == "Next Hand") return handsReached ? 1 : 0;
    if (first == "New Game") {
      // The added 1 is the game now ending, which is not in the total yet: with `games` at 1 and
      // none counted, 0 + 1 >= 1 leaves at the first such dialog.
      const bool gamesReached = o_.hands <= 0 && r_.games + 1 >= o_.games;
      return (handsReached || gamesReached) ? 1 : 0;
    }
    return 0;
  }

  void NoteStack() {
    // The address of a local marks the current stack depth. The subtraction relies on a stack that
    // grows towards lower addresses, so deeper calls give larger values.
    char probe = 0;
    const int64_t depth = stackBase_ - &probe;
    if (depth > deepest_) deepest_ = depth;
  }

  void Finish() {
    // Dealt saves the first hand's depth only when a second deal comes, so a run of a single hand
    // has to save it here.
    if (dealt_ <= 1) r_.firstHandStack = deepest_;
    r_.lastHandStack = deepest_;
  }
  int64_t rssWarm_ = 0;

  // The duplicate mode: the first run keeps its deals, the second is dealt them again.
  struct Deal {
    // Indexed by card number from 1, like game.Cards; entry 0 stays unused.
    std::array<int16_t, kDeckSize + 1> places{};
    int16_t dealer = 0;
  };
  // Neither list is owned, and both pointers are null in plain self-play. RunDuplicate sets the
  // first for its recording run and the second for its replay.
  std::vector<Deal>* record_ = nullptr;
  const std::vector<Deal>* replay_ = nullptr;

 private:
  // The deal and its dealer (and so trumps and the first bidder) as in the first run.
  void Replay(size_t n) {
    // Running out of recorded deals stops the run, because a fresh deal would no longer be
    // comparable. The index is from 0 and the message counts from 1.
    if (n >= replay_->size())
      throw HarnessFault{"selfplay: the duplicate run has no deal " + std::to_string(n + 1)};
    const Deal& d = (*replay_)[n];
    for (int16_t i = 1; i <= kDeckSize; ++i) game.Cards[i].Place = d.places[static_cast<size_t>(i)];
    game.Dealer = d.dealer;
    // Comes after the dealer is restored, since the trumps follow from the dealer.
    DisplayTrumps();
  }

  Line& Ids(Line& l) { return l.Num("game", game_).Num("hand", hand_); }

  const Options& o_;
  const Sink& sink_;
  Result& r_;
  const char* stackBase_;
  // Shared by every transcript line, so each one must be ended before the next is begun.
  std::string buf_;
  int64_t game_ = 1, hand_ = 0, dealt_ = 0;
  int64_t deepest_ = 0;
};

// The human's side: a bid when the bidding panel is open, a card when it is the human's turn.
class HumanPolicy {
 public:
  // The XOR seeds this generator differently from the platform, which gets the plain seed, while
  // the same seed still repeats the same choices.
  HumanPolicy(Human mode, uint64_t seed, Watcher& watcher)
      : mode_(mode), rng_(seed ^ 0x9E3779B97F4A7C15ull), w_(watcher) {}

  // Called when the game has nothing queued, and returns one event per call. The bidding panel is
  // tested first; without an open bid or a turn to play, the session ends.
  std::optional<GameEvent> operator()() {
    w_.NoteStack();
    if (FrmMain.FramBids.Visible) {
      const bool expert = HandLevel(kPlayer) == RobotLevel::Expert;
      const int16_t bid = mode_ == Human::Robot
                              ? (expert ? ExpertBid(kPlayer) : GetBid(kPlayer))
                              : static_cast<int16_t>(std::uniform_int_distribution<int>(1, 13)(rng_));
      return BidClick(bid);
    }
    if (IsYes(game.HumanMayPlay) && !IsYes(game.HumanHasPlayed)) return CardClick(ChooseCard());
    // Nothing left to wait for (a hand stopped by a reported error): leave.
    return Simple(EventKind::SessionEnd);
  }

 private:
  int16_t ChooseCard() {
    const bool leading = game.Leader == kPlayer;
    if (mode_ == Human::Robot) {
      int16_t card = 0;
      if (HandLevel(kPlayer) == RobotLevel::Expert) {
        // South's place in the trick, from 1 to 4. Adding 4 keeps the remainder from going
        // negative: if the leader sits one seat after South, (-1 + 4) % 4 + 1 = 4, so South plays
        // last.
        const int16_t position = static_cast<int16_t>((kPlayer - game.Leader + 4) % 4 + 1);
        card = ExpertCard(kPlayer, position);
      } else {
        // The classic robots have one function for each place in the trick, so the leader decides
        // which applies: East leading makes South second, North leading makes South third.
        switch (game.Leader) {
          case kPlayer: card = ChooseFirstCard(kPlayer); break;
          case kEast: card = ChooseSecondCard(kPlayer); break;
          case kNorth: card = ChooseThirdCard(kPlayer); break;
          default: card = ChooseFourthCard(kPlayer); break;
        }
      }
      // A bad choice stops the run at the card that caused it, rather than being sent to the game
      // as a click.
      if (!IsLegalPlay(kPlayer, card, leading))
        throw HarnessFault{"selfplay: the robot choice for South is not a legal card: " + std::to_string(card)};
      return card;
    }
    legal_.clear();
    for (int16_t i = 1; i <= kDeckSize; ++i)
      if (game.Cards[i].Place == kPlayer && IsLegalPlay(kPlayer, i, leading)) legal_.push_back(i);
    if (legal_.empty()) throw HarnessFault{"selfplay: South has no legal card"};
    // The upper bound is inclusive, hence size() - 1; the check above keeps an empty list from
    // wrapping it round to a huge number.
    return legal_[std::uniform_int_distribution<size_t>(0, legal_.size() - 1)(rng_)];
  }

  Human mode_;
  std::mt19937_64 rng_;
  Watcher& w_;
  std::vector<int16_t> legal_;
};

// The fresh-install data files the game ships (the source tree's, named by the build).
void CopyFreshInstall(const std::filesystem::path& folder) {
  const std::filesystem::path shipped = LARKSPUR_FRESH_DATA_DIR;
  for (const char* name : kDataFileNames) {
    std::error_code ec;
    std::filesystem::copy_file(shipped / name, folder / name, std::filesystem::copy_options::overwrite_existing,
                               ec);
    if (ec) throw std::runtime_error("selfplay: cannot copy " + (shipped / name).string() + ": " + ec.message());
  }
}

// Memory-backed when the system has it: the game end's writes flush to disk otherwise, and a
// long run would spend its time waiting on the disk rather than playing.
std::filesystem::path Scratch() {
  // An empty TMPDIR counts as unset.
  if (const char* t = std::getenv("TMPDIR"); t && *t) return t;
  std::error_code ec;
  if (std::filesystem::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0) return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

// --data: a folder that is not there yet starts as a fresh installation does. Anything else
// that is not a folder the game can write is refused now, not after a game's worth of hands.
void PrepareDataFolder(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Looks at the path itself without following a link, so a dangling link is not mistaken for a
  // free name; the directory test further down refuses it. A link to a real folder passes that
  // test.
  const fs::file_status st = fs::symlink_status(dir, ec);
  if (st.type() == fs::file_type::not_found) {
    // create_directories also returns false when the folder already exists, so only a set error
    // code counts as failure.
    if (!fs::create_directories(dir, ec) && ec)
      throw std::runtime_error("--data " + dir.string() + ": the folder cannot be made: " + ec.message());
    CopyFreshInstall(dir);
    return;
  }
  if (!fs::is_directory(dir, ec)) throw std::runtime_error("--data " + dir.string() + " is not a folder");
  // A file made and removed: access() says yes to root where nothing can be made (/proc).
  const fs::path probe = dir / (".larkspur-probe." + std::to_string(getpid()));
  // The process id in the probe's name keeps runs started side by side on one folder from sharing
  // a probe.
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0)
    throw std::runtime_error("--data " + dir.string() +
                             " cannot be written: " + std::generic_category().message(errno));
  ::close(fd);
  fs::remove(probe, ec);
}

// Owns a fresh-install folder for one run and deletes it with everything in it. Copying is
// disabled because two owners would both delete the same folder.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp replaces the X's in this string in place, so afterwards it holds the real path.
    std::string tmpl = (Scratch() / "larkspur-selfplay-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("selfplay: cannot make a temporary folder");
    path_ = tmpl;
    CopyFreshInstall(path_);
  }
  ~TempFolder() {
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

bool ParseCount(const char* text, int64_t& out) {
  const char* end = text + std::char_traits<char>::length(text);
  auto [p, ec] = std::from_chars(text, end, out);
  // The whole text must be a positive number that fits: "12x", "0", "-3" and an overflowing value
  // are all refused.
  return ec == std::errc{} && p == end && out > 0;
}

}  // namespace

// Returns false with `error` set at the first bad argument. `bench` and `stats` are only ever set
// to true, so the caller must start them at false. A repeated option takes its last value, and
// `--help` does not stop the rest from being checked.
bool ParseArgs(int argc, char** argv, Options& o, bool& bench, bool& stats, std::string& error) {
  bool sawGames = false, sawHands = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the following argument and moves the loop past it. It sets `error` itself, so callers
    // just return false on null.
    auto value = [&]() -> const char* {
      // A value never starts with "--": "--data --bench" lacks the folder, it does not name one.
      if (i + 1 >= argc || std::string_view(argv[i + 1]).starts_with("--")) {
        error = a + " needs a value";
        return nullptr;
      }
      return argv[++i];
    };
    if (a == "--seed") {
      const char* v = value();
      if (!v) return false;
      const char* end = v + std::char_traits<char>::length(v);
      auto [p, ec] = std::from_chars(v, end, o.seed);
      // Trailing characters are an error too, but unlike the counts a seed may be 0.
      if (ec != std::errc{} || p != end) {
        error = "bad seed: " + std::string(v);
        return false;
      }
    } else if (a == "--games" || a == "--hands") {
      const char* v = value();
      if (!v) return false;
      int64_t n = 0;
      if (!ParseCount(v, n)) {
        error = "bad count: " + std::string(v);
        return false;
      }
      if (a == "--games") {
        o.games = n;
        sawGames = true;
      } else {
        o.hands = n;
        sawHands = true;
      }
    } else if (a == "--human") {
      const char* v = value();
      if (!v) return false;
      const std::string m = v;
      if (m == "robot") {
        o.human = Human::Robot;
      } else if (m == "random") {
        o.human = Human::Random;
      } else {
        error = "bad --human: " + m;
        return false;
      }
    } else if (a == "--data") {
      const char* v = value();
      if (!v) return false;
      o.dataDir = v;
    } else if (a == "--help") {
      o.help = true;
    } else if (a == "--ns" || a == "--we") {
      const char* v = value();
      if (!v) return false;
      const std::string m = v;
      RobotLevel level;
      if (m == "classic") {
        level = RobotLevel::Classic;
      } else if (m == "expert") {
        level = RobotLevel::Expert;
      } else {
        error = "bad " + a + ": " + m;
        return false;
      }
      (a == "--ns" ? o.northSouth : o.westEast) = level;
    } else if (a == "--duplicate") {
      o.duplicate = true;
    } else if (a == "--bench") {
      bench = true;
    } else if (a == "--stats") {
      stats = true;
    } else {
      error = "unknown option: " + a;
      return false;
    }
  }
  if (sawGames && sawHands) {
    error = "give --games or --hands, not both";
    return false;
  }
  return true;
}

namespace {

const char* LevelName(RobotLevel level) { return level == RobotLevel::Expert ? "expert" : "classic"; }

// One complete session, from preparing the data folder to collecting the totals. `record` receives
// the deals, `replay` supplies them, and either may be null.
Result Run(const Options& o, const Sink& sink, std::vector<Watcher::Deal>* record,
           const std::vector<Watcher::Deal>* replay) {
  // Its address is the reference point for Watcher's stack measurements, so the depths count from
  // this frame.
  char stackBase = 0;
  Result r;
  // Declared first so that it is destroyed last: the folder goes only after the lock, the platform
  // and the watcher are finished with it. With `--data` it stays empty and nothing is deleted.
  std::optional<TempFolder> temp;
  if (o.dataDir.empty()) temp.emplace();
  else PrepareDataFolder(o.dataDir);
  const std::string folder = o.dataDir.empty() ? temp->path().string() : o.dataDir;

  HeadlessPlatform p(o.seed);
  p.record_sounds = false;
  p.app_path = folder;
  p.data_path = folder;
  Watcher watcher(o, sink, r, &stackBase);
  watcher.record_ = record;
  watcher.replay_ = replay;
  HumanPolicy human(o.human, o.seed, watcher);
  p.idle_policy = [&human] { return human(); };
  bool leaving = false;
  p.dialog_policy = [&watcher, &p, &leaving] {
    // The Scores dialog comes back after Save and Exit only when the save failed: the run
    // cannot end as asked, so it stops here with the game's reason.
    const bool scores = MFormDeluxe.Label1[0].Caption == "Next Hand";
    if (scores && leaving)
      throw HarnessFault{"selfplay: " +
                         (p.message_boxes.empty() ? "Save and Exit failed" : p.message_boxes.back().text)};
    const int16_t answer = watcher.AnswerDialog();
    // Remembers that the last dialog was a Scores dialog answered with leaving; seeing Scores
    // again in that state is what raises the fault above.
    leaving = scores && answer == 1;
    return answer;
  };

  ResetSession();
  SetPlatform(&p);
  p.SetEventHandler(DispatchEvent);
  observer = &watcher;
  robotLevels = {o.northSouth, o.westEast, o.seed};
  // The globals point at locals of this function, so they are cleared however it is left,
  // exceptions included. Being declared after the watcher and the platform, this runs before
  // either is destroyed.
  struct Restore {
    ~Restore() {
      observer = nullptr;
      robotLevels = {};
      SetPlatform(nullptr);
    }
  } restore;

  // The same hold on the folder as the program's, so a run never overwrites a game's files.
  FolderLock lock;
  // The reason for a refusal is read from the platform's message boxes, so the platform has to be
  // installed before the claim.
  if (!ClaimDataFolder(lock)) throw std::runtime_error(p.message_boxes.back().text);

  if (o.transcript) {
    std::string start = "{\"event\":\"start\",\"seed\":" + std::to_string(o.seed) + ",\"human\":\"" +
                        (o.human == Human::Robot ? "robot" : "random") + "\"";
    // The levels appear only when they differ from the default or in duplicate mode; a plain
    // classic run leaves them out.
    if (o.northSouth != RobotLevel::Classic || o.westEast != RobotLevel::Classic || o.duplicate)
      start += std::string(",\"ns\":\"") + LevelName(o.northSouth) + "\",\"we\":\"" + LevelName(o.westEast) + "\"";
    start += "}\n";
    sink(start);
  }
  Form_Load();
  // Queued before the driver starts: with no event waiting, the first idle call would find neither
  // a bid nor a turn and end the session.
  p.Post(MenuEvent("MnuNew"));
  RunDriver();
  watcher.Finish();

  for (const auto& m : p.message_boxes) r.errors += m.text + "\n";
  r.rssWarmKb = watcher.rssWarm_;
  r.rssEndKb = ResidentKb();
  return r;
}

// Mean and 95% interval half-width of a sample.
struct Interval {
  double mean = 0, half = 0;
};
// The half-width is 1.96 standard errors, using the sample variance over n - 1. For {1, 3} the
// mean is 2, the squares sum to 2, and 1.96 * sqrt(2 / 1 / 2) = 1.96. Fewer than two values leave
// it at 0.
Interval MeanInterval(const std::vector<double>& xs) {
  Interval i;
  if (xs.empty()) return i;
  for (double x : xs) i.mean += x;
  i.mean /= static_cast<double>(xs.size());
  if (xs.size() < 2) return i;
  double ss = 0;
  for (double x : xs) ss += (x - i.mean) * (x - i.mean);
  i.half = 1.96 * std::sqrt(ss / static_cast<double>(xs.size() - 1) / static_cast<double>(xs.size()));
  return i;
}

std::string Fixed(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

}  // namespace

Result RunSelfPlay(const Options& o, const Sink& sink) { return Run(o, sink, nullptr, nullptr); }

// Plays the deals once, then again with the levels exchanged, so each level holds both sides'
// cards. The two runs' own transcripts reach the sink first, then the one summary line.
Result RunDuplicate(const Options& o, const Sink& sink) {
  std::vector<Watcher::Deal> deals;
  Result first = Run(o, sink, &deals, nullptr);
  Options swapped = o;
  std::swap(swapped.northSouth, swapped.westEast);
  swapped.games = 1;
  // A positive hand count overrides the game count, so the second run stops after as many hands as
  // the first scored, even if its games end at other points.
  swapped.hands = first.hands;  // the same deals, however the games fall
  Result second = Run(swapped, sink, nullptr, &deals);

  // Side A plays at --ns's level: North-South in the first run, West-East in the second.
  const size_t n = std::min(first.outcomes.size(), second.outcomes.size());
  std::vector<double> a, b, diff;
  int64_t made[2] = {}, sunk[2] = {}, won[2] = {}, games = 0;
  for (size_t h = 0; h < n; ++h) {
    const HandOutcome& x = first.outcomes[h];
    const HandOutcome& y = second.outcomes[h];
    // A's total adds its North-South score from the first run to its West-East score from the
    // second. With 60 and -40, then 30 and 50, A has 60 + 50 = 110 and B has -40 + 30 = -10, so
    // the averages are 55 and -5 and the difference is 60.
    const double sa = x.score[0] + y.score[1], sb = x.score[1] + y.score[0];
    a.push_back(sa / 2);
    b.push_back(sb / 2);
    // Differences are taken deal by deal so that the luck of the cards, common to both runs,
    // largely cancels and the interval tightens.
    diff.push_back((sa - sb) / 2);
    // Each comparison adds 0 or 1, so a side can gain up to 2 per deal. Side indexes switch
    // between `x` and `y` because A changes seats.
    made[0] += (x.made[0] >= x.bid[0]) + (y.made[1] >= y.bid[1]);
    made[1] += (x.made[1] >= x.bid[1]) + (y.made[0] >= y.bid[0]);
    sunk[0] += (x.made[1] < x.bid[1]) + (y.made[0] < y.bid[0]);  // A's opponents went down
    sunk[1] += (x.made[0] < x.bid[0]) + (y.made[1] < y.bid[1]);
  }
  for (bool ns : first.gamesWonByNorthSouth) ++won[ns ? 0 : 1], ++games;
  // The index is reversed here because A sits West-East in the second run.
  for (bool ns : second.gamesWonByNorthSouth) ++won[ns ? 1 : 0], ++games;
  const Interval ia = MeanInterval(a), ib = MeanInterval(b), id = MeanInterval(diff);
  std::string line = std::string("{\"event\":\"duplicate\",\"a\":\"") + LevelName(o.northSouth) + "\",\"b\":\"" +
                     LevelName(o.westEast) + "\",\"deals\":" + std::to_string(n) +
                     ",\"games\":" + std::to_string(games) + ",\"a_games_won\":" + std::to_string(won[0]) +
                     ",\"b_games_won\":" + std::to_string(won[1]) + ",\"a_points_per_hand\":" + Fixed(ia.mean) +
                     ",\"b_points_per_hand\":" + Fixed(ib.mean) + ",\"difference\":" + Fixed(id.mean) +
                     ",\"difference_95\":" + Fixed(id.half) + ",\"a_made\":" + std::to_string(made[0]) +
                     ",\"b_made\":" + std::to_string(made[1]) + ",\"a_sunk\":" + std::to_string(sunk[0]) +
                     ",\"b_sunk\":" + std::to_string(sunk[1]) + "}\n";
  sink(line);

  // Hands, games, errors and outcomes cover both runs, while the stack and memory figures stay
  // those of the first.
  Result r = first;
  r.hands += second.hands;
  r.games += second.games;
  r.errors += second.errors;
  r.outcomes.insert(r.outcomes.end(), second.outcomes.begin(), second.outcomes.end());
  return r;
}

}  // namespace larkspur::selfplay
