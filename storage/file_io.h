#pragma once
// Whole-file reads and writes for the data files, in POSIX terms.

#include <string>
#include <string_view>

namespace larkspur {

// The whole file, at most kMaxDataFileSize bytes. Throws GameError: 53 missing, 70 not
// readable, 75 not a regular file, too large or a read error; the description names the file.
std::string ReadDataFile(const std::string& path);

// Replaces the file by `contents` so that a crash or a full disk leaves either the old or the
// new file whole: a temporary file in the same folder, flushed, then renamed over the old one.
// A symbolic link is written through: its target is replaced and the link stays. Only a
// regular file is replaced: a device, a pipe or a socket there (or at the link's end) is a
// failed write and stays untouched. The new file keeps the old one's permissions, and its
// owner can always read and write it. A file its owner may read but not write is read-only and
// is not replaced. With `keepOldAs` (a suffix), the file being replaced is kept under `path`
// plus the suffix (beside the link, for a link), replacing an earlier regular file of that
// name; where that copy cannot be kept (a folder of its name), the file is replaced all the
// same.
// On failure throws GameError (70 permission denied or read-only, 75 anything else) naming the
// file and the reason; the old file stays as it was and no temporary file is left behind.
void ReplaceFile(const std::string& path, std::string_view contents, std::string_view keepOldAs = {});

// Removes the temporary files that ReplaceFile left for the file at `path` (or its link's
// target) and for its copy under `keepOldAs` when its writer was killed: those of exactly the
// names ReplaceFile gives, whose writing process is gone. Returns how many.
int RemoveStaleTempFiles(const std::string& path, std::string_view keepOldAs = {});

}  // namespace larkspur
