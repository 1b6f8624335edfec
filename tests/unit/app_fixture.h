/*
 * Gives a test a private folder on disk and a platform wired to the program, so code that reads or
 * writes files can run for real. SetUp creates the folder, points a newly made platform at it,
 * resets the session and then routes the platform's events to DispatchEvent. TearDown detaches the
 * platform before it deletes the folder.
 */
#pragma once
// A fresh game on a headless platform whose program and data folder is a new temp folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "app/events.h"
#include "app/session.h"
#include "base/game_state.h"
#include "base/headless_platform.h"
#include "forms/forms.h"
#include "tests/fresh_install.h"

namespace larkspur::testing {

class AppFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    dir_ =
        std::filesystem::temp_directory_path() / ("larkspur-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
    platform_ = HeadlessPlatform{};
    platform_.app_path = dir_.string();
    ResetSession();
    SetPlatform(&platform_);
    platform_.SetEventHandler(DispatchEvent);
  }
  void TearDown() override {
    SetPlatform(nullptr);
    // With an error_code remove_all reports a failure there instead of throwing out of TearDown.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  void WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  std::string ReadFile(const std::string& name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void WriteFreshInstall() { CopyFreshInstall(dir_); }

  std::filesystem::path dir_;
  HeadlessPlatform platform_;
};

}  // namespace larkspur::testing
