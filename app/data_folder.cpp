#include "app/data_folder.h"

#include <signal.h>

#include "app/app_folders.h"
#include "base/platform.h"
#include "storage/data_files.h"
#include "storage/file_io.h"
#include "storage/folder_lock.h"

namespace larkspur {

bool ClaimDataFolder(FolderLock& lock) {
  ::signal(SIGXFSZ, SIG_IGN);
  const std::string& folder = platform().DataPath();
  switch (lock.Take(folder)) {
    case FolderLock::State::HeldElsewhere:
      platform().SystemMessageBox("Larkspur is already running with the data files in " + folder +
                                      ". Only one copy can use them at a time, so this one will close now.",
                                  MsgIcon::Critical);
      return false;
    case FolderLock::State::Held:
      for (const char* name : kDataFileNames) RemoveStaleTempFiles(DataFile(name), kDamagedSuffix);
      return true;
    case FolderLock::State::Unavailable: return true;
  }
  return true;
}

}  // namespace larkspur
