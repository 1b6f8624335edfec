/*
 * Runs the game without a display by turning waits into jumps of a virtual clock. A wait takes
 * queued events first, then a scripted one that is due, then the idle policy if there is no
 * deadline, and dispatches what it got. Dialogs and prompts are answered by policies and recorded
 * for the caller to inspect.
 */
#include "base/headless_platform.h"

#include <algorithm>
#include <cmath>

#include "base/errors.h"

namespace larkspur {

HeadlessPlatform::HeadlessPlatform(uint64_t seed) : rng_(seed) {}

void HeadlessPlatform::ScheduleAt(int64_t tick, const GameEvent& e) { scheduled_.emplace(tick, e); }

void HeadlessPlatform::ProcessEvents(int64_t deadline) {
  // The common wait, many times a hand: nothing queued or scripted, so the clock jumps to the
  // deadline.
  if (deadline != kNoDeadline && !HasPendingEvents() && scheduled_.empty()) {
    now_ = std::max(now_, deadline);
    return;
  }
  ProcessEventsFully(deadline);
}

void HeadlessPlatform::ProcessEventsFully(int64_t deadline) {
  // Scripted events due by the deadline come first, in time order; the clock jumps to them.
  if (!HasPendingEvents() && !scheduled_.empty() && scheduled_.begin()->first <= deadline) {
    // One scripted event is taken per call. With the clock at 0, an event at 300 and a deadline of
    // 1000, the clock stops at 300, so the caller must wait again to reach 1000.
    auto it = scheduled_.begin();
    // An event scheduled in the past must not turn the clock back.
    now_ = std::max(now_, it->first);
    GameEvent e = it->second;
    scheduled_.erase(it);
    Post(e);
  }
  if (!HasPendingEvents()) {
    if (deadline == kNoDeadline) {
      std::optional<GameEvent> e = idle_policy ? idle_policy() : std::nullopt;
      if (!e) throw HarnessFault{"headless: the game waits for input that never comes"};
      Post(*e);
    } else {
      now_ = std::max(now_, deadline);
      return;
    }
  }
  DispatchPending();
}

double HeadlessPlatform::Rnd() { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_); }

void HeadlessPlatform::PlaySound(const std::string& path) {
  if (record_sounds) sounds.push_back(path);
}

void HeadlessPlatform::SystemMessageBox(const std::string& text, MsgIcon icon) {
  message_boxes.push_back({text, icon});
}

std::optional<std::string> HeadlessPlatform::InputBox(const std::string& prompt, const std::string& title,
                                                      const std::string& defaultEntry, size_t maxLength) {
  prompts.push_back({prompt, title, defaultEntry, maxLength});
  return input_policy ? input_policy(prompt, title, defaultEntry) : defaultEntry;
}

void HeadlessPlatform::ShowModal(ModalForm) {
  const int16_t answer = dialog_policy ? dialog_policy() : int16_t{0};
  // The answer is only queued here; it takes effect when a later wait dispatches it.
  Post(Simple(EventKind::DialogClick, answer));
}

double HeadlessPlatform::WrappedTextHeight(const std::string& text, const FontSpec& font, double widthTwips) {
  // A fixed, deterministic estimate: average glyph width ~0.5 em, line height ~1.15 em.
  const double em = font.Size * 20.0;  // twips per em
  const double lineHeight = std::round(em * 1.15);
  // At least one character per line, so a very narrow width cannot divide by zero. Size 10 and
  // width 1000 give 10 characters per line, so 25 characters take 3 lines of 230, or 690 twips.
  const double charsPerLine = std::max(1.0, std::floor(widthTwips / (em * 0.5)));
  const double lines = std::max(1.0, std::ceil(static_cast<double>(text.size()) / charsPerLine));
  return lines * lineHeight;
}

std::optional<std::string> HeadlessPlatform::RegistryValue(const std::string& key, const std::string& valueName) {
  auto it = registry.find(key + "\\" + valueName);
  if (it == registry.end()) return std::nullopt;
  return it->second;
}

bool HeadlessPlatform::StartProgram(const std::string& program, const std::vector<std::string>& args) {
  std::vector<std::string> rec{program};
  rec.insert(rec.end(), args.begin(), args.end());
  // Nothing is launched; the command is recorded and reported as started.
  started_programs.push_back(std::move(rec));
  return true;
}

}  // namespace larkspur
