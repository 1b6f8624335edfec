// larkspur-selfplay: the whole game, headless, with a transcript of one JSON object a line.
#include <chrono>
#include <cstdio>
#include <exception>
#include <string>

#include "base/errors.h"
#include "tools/selfplay_run.h"

using namespace larkspur::selfplay;

// Parses the options, runs one self-play or duplicate session and reports on it. A bad command
// line exits with 2; an exception, a harness fault or an error the game reported exits with 1.
// Messages and the `--stats` figures go to stderr, so they never mix with the transcript on
// stdout.
int main(int argc, char** argv) {
  Options options;
  bool bench = false, stats = false;
  std::string error;
  if (!ParseArgs(argc, argv, options, bench, stats, error)) {
    std::fprintf(stderr, "larkspur-selfplay: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  if (options.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (bench) options.transcript = false;

  // Static because stdout keeps using the buffer until the flush at exit, after main's locals are
  // gone.
  static char outBuf[1 << 16];
  std::setvbuf(stdout, outBuf, _IOFBF, sizeof outBuf);
  const Sink sink = [](std::string_view line) { std::fwrite(line.data(), 1, line.size(), stdout); };

  Result r;
  const auto t0 = std::chrono::steady_clock::now();
  try {
    r = options.duplicate ? RunDuplicate(options, sink) : RunSelfPlay(options, sink);
  } catch (const std::exception& e) {
    std::fflush(stdout);
    std::fprintf(stderr, "larkspur-selfplay: %s\n", e.what());
    return 1;
  } catch (const larkspur::HarnessFault& e) {
    // HarnessFault needs its own handler: its `what` is a string member, not the std::exception
    // method. Flushing first brings out the transcript lines that led up to the fault.
    std::fflush(stdout);
    std::fprintf(stderr, "larkspur-selfplay: %s\n", e.what.c_str());
    return 1;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::fflush(stdout);

  if (bench)
    std::printf("hands %lld games %lld seconds %.3f hands/s %.0f\n", static_cast<long long>(r.hands),
                static_cast<long long>(r.games), seconds, seconds > 0 ? r.hands / seconds : 0.0);
  if (stats)
    std::fprintf(stderr,
                 "hands %lld games %lld\nstack at the deepest wait: first hand %lld bytes, last hand %lld bytes\n"
                 "resident memory: after 100 hands %lld kB, at the end %lld kB\n",
                 static_cast<long long>(r.hands), static_cast<long long>(r.games),
                 static_cast<long long>(r.firstHandStack), static_cast<long long>(r.lastHandStack),
                 static_cast<long long>(r.rssWarmKb), static_cast<long long>(r.rssEndKb));
  // Run ends each message with a newline, so the format adds none. The results above are still
  // printed before the failing exit.
  if (!r.errors.empty()) {
    std::fprintf(stderr, "larkspur-selfplay: the game reported:\n%s", r.errors.c_str());
    return 1;
  }
  return 0;
}
