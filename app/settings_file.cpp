/*
 * Keeps the player's settings as key=value lines in one text file. A read goes from ReadSetting
 * through ReadText to SettingInText. A write reads the file again, lets TextWithSettings edit the
 * lines in memory and replaces the whole file, so lines it does not know survive. Damaged and Told
 * are shared for the session: the first carries a failed read over to the next write, the second
 * limits the messages. A GameError from reading or writing ends here as a message at most.
 */
#include "app/settings_file.h"

#include <charconv>
#include <filesystem>
#include <set>
#include <system_error>

#include "base/errors.h"
#include "base/platform.h"
#include "storage/data_files.h"
#include "storage/file_io.h"

namespace larkspur {

namespace fs = std::filesystem;

namespace {

bool Absolute(const char* dir) { return dir && *dir == '/'; }

// A carriage return is dropped at the end only, so lines ending in CR LF read like the others.
std::string_view Trim(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r')) t.remove_suffix(1);
  return t;
}

// The views point into the text, which must outlive them. A final newline adds no empty line:
// "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

bool IsGroup(std::string_view line) {
  line = Trim(line);
  return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

// Keys before any group are in [General], as Qt had them.
bool IsGeneral(std::string_view groupLine) { return Trim(groupLine) == "[General]"; }

// The key of a "key=value" line, or nothing for a comment, a blank or a group line.
std::optional<std::string_view> KeyOf(std::string_view line) {
  const std::string_view t = Trim(line);
  if (t.empty() || t.front() == ';' || t.front() == '#' || IsGroup(t)) return std::nullopt;
  const size_t eq = t.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return Trim(t.substr(0, eq));
}

// Files whose last read failed though they were there: the next write keeps them first.
std::set<std::string>& Damaged() {
  static std::set<std::string> paths;
  return paths;
}

bool& Told() {
  static bool told = false;
  return told;
}

// Reads and writes share the flag, so a session shows one message at most. It is set before the
// box opens, so a failure met meanwhile stays quiet.
void TellOnce(const std::string& text) {
  if (Told()) return;
  Told() = true;
  platform().SystemMessageBox(text, MsgIcon::Critical);
}

// The file's text, or nothing when it is not there; a file that cannot be read throws.
std::optional<std::string> ReadText(const std::string& path) {
  try {
    std::string text = ReadDataFile(path);
    Damaged().erase(path);
    return text;
  } catch (const GameError& e) {
    // A missing file is no damage: there is nothing to keep, so an earlier mark goes too.
    if (e.Number() == err::kFileNotFound) {
      Damaged().erase(path);
      return std::nullopt;
    }
    Damaged().insert(path);
    throw;
  }
}

}  // namespace

// A null, empty or relative folder falls through to the next choice. Only the two homes get
// ".config" added: a home of "/home/x" gives "/home/x/.config/Larkspur/Larkspur.conf".
std::string LocateSettingsFile(const char* xdgConfigHome, const char* home, const char* passwdHome) {
  std::string config;
  if (Absolute(xdgConfigHome)) config = xdgConfigHome;
  else if (Absolute(home)) config = JoinPath(home, ".config");
  else if (Absolute(passwdHome)) config = JoinPath(passwdHome, ".config");
  else return {};
  return JoinPath(JoinPath(config, "Larkspur"), "Larkspur.conf");
}

std::optional<std::string> SettingInText(std::string_view text, std::string_view key) {
  std::optional<std::string> found;
  bool general = true;
  for (std::string_view line : Lines(text)) {
    if (IsGroup(line)) {
      general = IsGeneral(line);
      continue;
    }
    // A line without a key gives nullopt, which equals no key, so comments and blanks are skipped
    // here.
    if (!general || KeyOf(line) != key) continue;
    std::string_view value = Trim(line.substr(line.find('=') + 1));
    // The size check keeps a lone quote from counting as both ends.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    found = std::string(value);
  }
  return found;
}

// Works on copies of the lines, one key at a time, so a key added first is already in place when
// the next is handled. With "[General]", "a=1", "", "[Other]" and a new c=3, groupEnd stops at 2
// and the line goes in right after "a=1".
std::string TextWithSettings(std::string_view text,
                             const std::vector<std::pair<std::string, std::string>>& values) {
  std::vector<std::string> lines;
  for (std::string_view line : Lines(text)) lines.emplace_back(line);
  for (const auto& [key, value] : values) {
    const std::string line = std::string(key).append("=").append(value);
    bool general = true, done = false;
    size_t groupEnd = std::string::npos;  // after the last line of a [General] group
    for (size_t i = 0; i < lines.size(); ++i) {
      if (IsGroup(lines[i])) {
        general = IsGeneral(lines[i]);
        if (general) groupEnd = i + 1;
        continue;
      }
      if (!general) continue;
      // No break here: every duplicate is replaced, since a reader takes the last one.
      if (KeyOf(lines[i]) == std::string_view(key)) {
        lines[i] = line;
        done = true;
      }
      // Blank lines do not move the end, so the gap before the next group stays below an added
      // line.
      if (!Trim(lines[i]).empty()) groupEnd = i + 1;
    }
    if (done) continue;
    if (groupEnd == std::string::npos) {
      std::vector<std::string> head = {"[General]", line};
      // An empty line parts the new group from what follows.
      if (!lines.empty()) head.emplace_back();
      lines.insert(lines.begin(), head.begin(), head.end());
    } else {
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(groupEnd), line);
    }
  }
  while (!lines.empty() && Trim(lines.back()).empty()) lines.pop_back();
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

std::optional<std::string> ReadSetting(const std::string& path, std::string_view key) {
  if (path.empty()) return std::nullopt;
  try {
    const std::optional<std::string> text = ReadText(path);
    return text ? SettingInText(*text, key) : std::nullopt;
  } catch (const GameError& e) {
    TellOnce(std::string("Larkspur cannot read its settings (") + e.Description() +
             "). The game plays on with the usual settings.");
    return std::nullopt;
  }
}

void WriteSettings(const std::string& path, const std::vector<std::pair<std::string, std::string>>& values) {
  if (path.empty()) return;
  try {
    std::error_code ec;
    // With the error code a failure does not throw filesystem_error, which the GameError handler
    // below would not catch.
    fs::create_directories(fs::path(path).parent_path(), ec);
    // What a killed write of this file left, once a session; copies share the file without a
    // lock, so only the temporary files of writers that are gone.
    static std::set<std::string> cleared;
    if (cleared.insert(path).second) RemoveStaleTempFiles(path, kDamagedSuffix);
    std::string text;
    try {
      text = ReadText(path).value_or(std::string());
    } catch (const GameError&) {
      // kept as damaged below, and the settings start afresh
    }
    // ReadText above has just set or cleared this mark, so it tells of the file as it is now.
    const bool damaged = Damaged().contains(path);
    ReplaceFile(path, TextWithSettings(text, values), damaged ? kDamagedSuffix : "");
    // Reached only once the replace has succeeded; after a failure the mark stays, and the next
    // write still knows of it.
    Damaged().erase(path);
  } catch (const GameError& e) {
    TellOnce(std::string("Larkspur cannot save its settings (") + e.Description() +
             "). The game plays on, but the settings will not be kept.");
  }
}

bool SettingIsTrue(std::string_view value) {
  if (value.empty() || value == "0") return false;
  // Only a word of five letters can still be "false", so "no" counts as true. Below, setting bit
  // 0x20 turns ASCII capitals into small letters.
  if (value.size() != 5) return true;
  for (size_t i = 0; i < 5; ++i)
    if ((value[i] | 0x20) != "false"[i]) return true;
  return false;
}

std::string FlagSetting(bool on) { return on ? "true" : "false"; }

std::optional<std::pair<int, int>> SettingSize(std::string_view value) {
  constexpr std::string_view kHead = "@Size(";
  if (!value.starts_with(kHead) || !value.ends_with(")")) return std::nullopt;
  // Both ends were matched, so the length cannot go below zero: "@Size(784 635)" leaves "784 635",
  // split at the blank into 784 and 635.
  value = value.substr(kHead.size(), value.size() - kHead.size() - 1);
  const size_t blank = value.find(' ');
  if (blank == std::string_view::npos) return std::nullopt;
  int w = 0, h = 0;
  const std::string_view a = value.substr(0, blank), b = value.substr(blank + 1);
  const auto ra = std::from_chars(a.data(), a.data() + a.size(), w);
  const auto rb = std::from_chars(b.data(), b.data() + b.size(), h);
  // Each number must use up its whole part, so "784 635x" or a second blank is refused.
  if (ra.ec != std::errc{} || ra.ptr != a.data() + a.size() || rb.ec != std::errc{} ||
      rb.ptr != b.data() + b.size())
    return std::nullopt;
  return std::pair{w, h};
}

std::string SizeSetting(int width, int height) {
  return "@Size(" + std::to_string(width) + " " + std::to_string(height) + ")";
}

void ForgetSettingsProblems() {
  Told() = false;
  Damaged().clear();
}

}  // namespace larkspur
