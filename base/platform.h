#pragma once
// Everything the game takes from outside: the event loop, time, chance, sound, the system's
// message box and input prompt, files, and starting other programs.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "base/events.h"
#include "base/font.h"

namespace larkspur {

inline constexpr const char* kAppTitle = "Larkspur";
// From the project's version in the build.
inline constexpr int16_t kVersionMajor = LARKSPUR_VERSION_MAJOR;
inline constexpr int16_t kVersionMinor = LARKSPUR_VERSION_MINOR;
inline constexpr int16_t kVersionRevision = LARKSPUR_VERSION_PATCH;

enum class MsgIcon { None, Critical };

// Which modal window the game is about to wait on.
enum class ModalForm { MessageDialog };

inline constexpr int64_t kNoDeadline = std::numeric_limits<int64_t>::max();

// Calls the game's handler for one queued event, on the game's stack.
using EventHandler = void (*)(const GameEvent&);

class Platform {
 public:
  virtual ~Platform() = default;

  // Lets the window system run (repaint, take input) and then dispatches every queued game
  // event, on the caller's stack. Blocks (without spinning) until at least one game event has
  // been dispatched or Clock() has reached `deadline`, whichever comes first.
  virtual void ProcessEvents(int64_t deadline) = 0;
  // From any thread: ends the wait of a ProcessEvents under way, or of the next one, so a wait
  // for another thread's work is woken when it is done rather than looking again and again.
  virtual void Wake() {}

  // Milliseconds since the platform started, rising with real (or, headless, virtual) time;
  // 64 bits, so it never wraps. Deadlines are in this clock.
  virtual int64_t Clock() = 0;
  // The system's 32-bit millisecond tick count: Clock() wrapped, as the game has always read it.
  // Differences of two readings are right across the wrap when taken as unsigned.
  int32_t TickCount() { return static_cast<int32_t>(static_cast<uint32_t>(Clock())); }

  // "Seed from the system timer": the generator is seeded once from a real source; later
  // calls keep its sequence going, so draws within one millisecond never repeat.
  virtual void Randomize() {}
  // Uniform in [0, 1).
  virtual double Rnd() = 0;

  // Starts a wave file and returns at once; a missing or unplayable file is ignored.
  virtual void PlaySound(const std::string& path) = 0;

  // The system's plain message box: OK only, titled kAppTitle. Modal.
  virtual void SystemMessageBox(const std::string& text, MsgIcon icon) = 0;

  // Text-input prompt taking at most `maxLength` characters: the entry's text on OK, nothing
  // when the player cancels or closes it.
  virtual std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                              const std::string& defaultEntry, size_t maxLength) = 0;

  // The form's model has just been made visible; make it modal (the main window takes no
  // input) until the game hides it. The caller waits with ProcessEvents.
  virtual void ShowModal(ModalForm form) = 0;

  virtual bool FileExists(const std::string& path);

  // The program's folder, ending in a separator only when it is the root.
  virtual const std::string& AppPath() = 0;
  // Where the four data files live: the program's folder unless it cannot be written.
  virtual const std::string& DataPath() { return AppPath(); }

  // Height in twips of `text` wrapped to `widthTwips` in `font`.
  virtual double WrappedTextHeight(const std::string& text, const FontSpec& font, double widthTwips) = 0;

  // A value the system keeps for locating other programs (the registry of the original
  // system). Empty when absent.
  virtual std::optional<std::string> RegistryValue(const std::string& key, const std::string& valueName);

  // Starts a program with an argument list (never through a shell), without waiting.
  virtual bool StartProgram(const std::string& program, const std::vector<std::string>& args);

  // Who handles the game's events: installed by whoever runs the game (the program's main,
  // the tools, the test fixtures). An event pass without one is a HarnessFault.
  void SetEventHandler(EventHandler handler) { handler_ = handler; }

  // Queues a game event; the window's slots call this and nothing else.
  void Post(const GameEvent& e) {
    queue_.push_back(e);
    OnPosted();
  }
  bool HasPendingEvents() const { return !queue_.empty(); }

 protected:
  // Dispatches queued events in order; returns how many.
  int DispatchPending();
  virtual void OnPosted() {}

 private:
  std::deque<GameEvent> queue_;
  EventHandler handler_ = nullptr;
};

namespace detail {
extern Platform* g_platform;
[[noreturn]] void NoPlatform();
}  // namespace detail
inline Platform& platform() {
  if (!detail::g_platform) detail::NoPlatform();
  return *detail::g_platform;
}
// Installs the platform the game talks to (not owned). Tests and tools install a
// HeadlessPlatform; the program a QtPlatform.
void SetPlatform(Platform* p);

// Folder + file name, adding a separator unless the folder already ends in one.
std::string JoinPath(const std::string& folder, const std::string& file);

namespace detail {
[[noreturn]] void Overflow();
}  // namespace detail
// Round to the nearest whole number, an exact half going to the even neighbour. Inline: the
// deal rounds some 250 draws a hand.
inline int16_t RoundHalfEven(double x) {
  // rint follows the current rounding mode, which is round-half-to-even by default (like
  // nearbyint, without saving and restoring the floating-point state at each call)
  const double r = std::rint(x);
  if (!(r >= -32768.0 && r <= 32767.0)) detail::Overflow();
  return static_cast<int16_t>(r);
}
// The largest whole number not above x.
int16_t WholePart(double x);

}  // namespace larkspur
