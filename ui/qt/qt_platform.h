#pragma once
// The real platform: Qt's event loop, clock, sounds, message boxes and input prompt.

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "base/platform.h"

class QEventLoop;
class QSoundEffect;

namespace larkspur {

class QtPlatform : public Platform {
 public:
  // muted: no audio output is opened at all (tests, benchmarks without a sound device).
  explicit QtPlatform(bool muted = false);
  ~QtPlatform() override;

  void ProcessEvents(int64_t deadline) override;
  int64_t Clock() override;
  double Rnd() override;
  void PlaySound(const std::string& path) override;
  void SystemMessageBox(const std::string& text, MsgIcon icon) override;
  std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                      const std::string& defaultEntry, size_t maxLength) override;
  void ShowModal(ModalForm form) override;
  const std::string& AppPath() override;
  const std::string& DataPath() override;
  double WrappedTextHeight(const std::string& text, const FontSpec& font, double widthTwips) override;
  std::optional<std::string> RegistryValue(const std::string& key, const std::string& valueName) override;
  bool StartProgram(const std::string& program, const std::vector<std::string>& args) override;

  // The view that shows a modal form; it brings itself up to date from the model.
  void SetModalView(ModalForm form, QWidget* view);

  // Test hooks. When set, they stand in for the modal box or prompt (no human needed).
  std::function<void(const std::string& text, MsgIcon icon)> message_box_hook;
  std::function<std::optional<std::string>(const std::string& prompt, const std::string& title,
                                           const std::string& def)>
      input_hook;
  // Called once the modal form is on screen, before the game starts waiting on it.
  std::function<void(ModalForm form, QWidget* view)> modal_shown_hook;
  // Runs the game's clock `scale` times faster than real time, so tests can play whole hands
  // with the game's own pause lengths.
  void SetTimeScale(int scale) { timeScale_ = scale < 1 ? 1 : scale; }
  // Starts the generator from a fixed seed, so every run deals the same cards (tools).
  void SetSeed(uint64_t seed) { rng_.seed(seed); }
  // Puts the program's folder and the data files' folder elsewhere (tests).
  void SetFolders(const std::string& appPath, const std::string& dataPath);
  // Every sound asked for, in order (kept only while record_sounds is set).
  std::vector<std::string> sounds_played;
  bool record_sounds = false;
  // Whether a sound file is still being read in the background. Qt 6.4 leaks a sample whose
  // effect is deleted mid-read, so tests that end at once wait for this first.
  bool SoundsLoading() const;

 protected:
  void OnPosted() override;

 public:
  void Wake() override;

 private:
  QSoundEffect* Effect(const std::string& path);
  void LocateFolders();

  bool muted_;
  std::optional<std::string> appPath_, dataPath_;
  QElapsedTimer clock_;
  int timeScale_ = 1;
  std::mt19937_64 rng_;
  std::map<std::string, std::unique_ptr<QSoundEffect>> sounds_;
  std::map<ModalForm, QPointer<QWidget>> modal_views_;
  QEventLoop* waiting_ = nullptr;   // the loop a wait is blocked in, if any
  std::atomic<bool> woken_{false};  // a Wake not yet taken by a wait
};

}  // namespace larkspur
