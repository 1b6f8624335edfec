#pragma once
// A platform without a display, for tests and tools: a virtual clock that a wait advances at
// once, a queue of events scripted at virtual times, policies that answer the human's turns
// and the dialogs, and a record of every message box, prompt and sound.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "base/platform.h"

namespace larkspur {

class HeadlessPlatform : public Platform {
 public:
  explicit HeadlessPlatform(uint64_t seed = 1);

  void ProcessEvents(int64_t deadline) override;
  int64_t Clock() override { return now_; }
  double Rnd() override;
  void PlaySound(const std::string& path) override;
  void SystemMessageBox(const std::string& text, MsgIcon icon) override;
  std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                      const std::string& defaultEntry, size_t maxLength) override;
  void ShowModal(ModalForm form) override;
  const std::string& AppPath() override { return app_path; }
  const std::string& DataPath() override { return data_path.empty() ? app_path : data_path; }
  double WrappedTextHeight(const std::string& text, const FontSpec& font, double widthTwips) override;
  std::optional<std::string> RegistryValue(const std::string& key, const std::string& valueName) override;
  bool StartProgram(const std::string& program, const std::vector<std::string>& args) override;

  // Posts `e` when the virtual clock reaches `tick` (at once if it already has).
  void ScheduleAt(int64_t tick, const GameEvent& e);
  int64_t Now() const { return now_; }
  void SetClock(int64_t ms) { now_ = ms; }
  void Reseed(uint64_t seed) { rng_.seed(seed); }

  // Asked when the game waits with no deadline and nothing is queued (the human's bid or
  // card): return the event the "human" makes. Without an answer the wait would never end,
  // so the platform throws HarnessFault instead.
  std::function<std::optional<GameEvent>()> idle_policy;
  // Asked when the message dialog opens: the caption number (0..2) to click. Default 0.
  std::function<int16_t()> dialog_policy;
  // Asked for each input prompt: the text OKed, or nothing for Cancel; default: OK with the
  // default entry. The answer is handed on as it is, however long.
  std::function<std::optional<std::string>(const std::string& prompt, const std::string& title,
                                           const std::string& def)>
      input_policy;

  struct MessageBoxRecord {
    std::string text;
    MsgIcon icon;
  };
  struct PromptRecord {
    std::string prompt, title, defaultEntry;
    size_t maxLength;
  };
  std::vector<MessageBoxRecord> message_boxes;
  std::vector<PromptRecord> prompts;
  std::vector<std::string> sounds;
  std::vector<std::vector<std::string>> started_programs;  // program, then its arguments
  std::map<std::string, std::string> registry;             // key + "\\" + value name -> text
  bool record_sounds = true;
  std::string app_path = ".";
  std::string data_path;

 private:
  void ProcessEventsFully(int64_t deadline);

  int64_t now_ = 0;
  std::mt19937_64 rng_;
  std::multimap<int64_t, GameEvent> scheduled_;
};

}  // namespace larkspur
