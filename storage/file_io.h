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
// On failure throws GameError (70 permission denied, 75 anything else) naming the file and the
// system's reason; the old file stays as it was and no temporary file is left behind.
void ReplaceFile(const std::string& path, std::string_view contents);

}  // namespace larkspur
