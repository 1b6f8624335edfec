#pragma once
// The four data files as a fresh installation has them: copies of the shipped ones, so a
// test starts from what the game really ships.

#include <filesystem>

#include "app/app_folders.h"

namespace larkspur::testing {

inline void CopyFreshInstall(const std::filesystem::path& folder) {
  const std::filesystem::path shipped = std::filesystem::path(LARKSPUR_SOURCE_DIR) / "assets" / "data";
  for (const char* name : kDataFileNames)
    std::filesystem::copy_file(shipped / name, folder / name, std::filesystem::copy_options::overwrite_existing);
}

}  // namespace larkspur::testing
