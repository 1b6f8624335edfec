#include "app/data_folder.h"

#include <signal.h>

#include "app/app_folders.h"
#include "base/platform.h"
#include "storage/data_files.h"
#include "storage/file_io.h"
#include "storage/folder_lock.h"
#include "storage/score_sheet_file.h"

namespace larkspur {

bool ClaimDataFolder(FolderLock& lock) {
  ::signal(SIGXFSZ, SIG_IGN);
  const std::string& folder = platform().DataPath();
  // No folder at all (no home): nothing is locked, read or written; the start-up says so.
  if (folder.empty()) return true;
  switch (lock.Take(folder)) {
    case FolderLock::State::HeldElsewhere:
      platform().SystemMessageBox("Larkspur is already running with the data files in " + folder +
                                      ". Only one copy can use them at a time, so this one will close now.",
                                  MsgIcon::Critical);
      return false;
    case FolderLock::State::Held:
      for (const char* name : kDataFileNames) RemoveStaleTempFiles(DataFile(name), kDamagedSuffix);
      RemoveStaleTempFiles(DataFile(kScoreSheetFile), kDamagedSuffix);
      return true;
    case FolderLock::State::Unavailable:
    case FolderLock::State::HeldLocally:
      // A folder that cannot be written is told by the start-up, once; its saves fail anyway.
      // One that can is played on: every save replaces a file whole, so two copies could only
      // overwrite each other's saves, never leave a file half written, and the player, told
      // now, can keep to one copy. Refusing to start would leave no way to play there at all.
      // Temporary files are left alone: their writer may be the other copy.
      if (CheckDataFolder(folder).problem.empty()) {
        platform().SystemMessageBox("Larkspur cannot make sure that it is the only copy using the data files in " +
                                        folder + " (" + lock.Problem() +
                                        "). The game plays on, but two copies at once would overwrite each "
                                        "other's saves.",
                                    MsgIcon::Critical);
      }
      return true;
  }
  return true;
}

}  // namespace larkspur
