/*
 * Holds the one installed platform pointer, the default answers a platform may override, the
 * draining of the event queue, and checked number and path helpers.
 */
#include "base/platform.h"

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "base/errors.h"

namespace larkspur {

namespace detail {
Platform* g_platform = nullptr;
void NoPlatform() { throw HarnessFault{"no platform installed"}; }
void Overflow() { throw GameError(err::kOverflow, "Overflow"); }
}  // namespace detail

namespace {

int16_t ToInt16(double r) {
  // The test is negated so that NaN, which fails both comparisons, also throws instead of reaching
  // the cast.
  if (!(r >= -32768.0 && r <= 32767.0)) throw GameError(err::kOverflow, "Overflow");
  return static_cast<int16_t>(r);
}
}  // namespace

void SetPlatform(Platform* p) { detail::g_platform = p; }

bool Platform::FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

std::optional<std::string> Platform::RegistryValue(const std::string&, const std::string&) { return std::nullopt; }

bool Platform::StartProgram(const std::string&, const std::vector<std::string>&) { return false; }

int Platform::DispatchPending() {
  if (!handler_) throw HarnessFault{"no event handler installed"};
  int n = 0;
  while (!queue_.empty()) {
    // Copied and popped before the handler runs: if it throws, this event is gone and the later
    // ones stay queued, while events it posts are handled by this same loop.
    GameEvent e = queue_.front();
    queue_.pop_front();
    ++n;
    handler_(e);
  }
  return n;
}

std::string JoinPath(const std::string& folder, const std::string& file) {
  if (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) return folder + file;
  return folder + "/" + file;
}

// Floored before the range check, so -0.5 gives -1 and 32767.9 still fits as 32767.
int16_t WholePart(double x) { return ToInt16(std::floor(x)); }

}  // namespace larkspur
