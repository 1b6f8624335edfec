#pragma once
// The help window, the about box and the system information command.

#include <cstdint>
#include <string>

namespace larkspur {

inline constexpr const char* kHelpFileName = "QuenbyHelp.rtf";
// The largest help file shown, 25 times ours: whatever such a file holds, the help window
// shows it in under a second (bench/help_bench). A larger one is refused.
inline constexpr long long kMaxHelpFileBytes = 256 << 10;

// The registry's local-machine root, as the system numbers it.
inline constexpr int32_t HKEY_LOCAL_MACHINE = static_cast<int32_t>(0x80000002u);
inline constexpr const char* gREGKEYSYSINFOLOC = "SOFTWARE\\Microsoft\\Shared Tools Location";
inline constexpr const char* gREGVALSYSINFOLOC = "MSINFO";
inline constexpr const char* gREGKEYSYSINFO = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
inline constexpr const char* gREGVALSYSINFO = "PATH";

// Fills the about box's caption, title and version when the box is created.
void AboutForm_Load();

void StartSysInfo();

// Reads one registry value into KeyVal; -1 (yes) when it was read, 0 (no) with KeyVal empty
// otherwise.
int16_t GetKeyValue(int32_t KeyRoot, const std::string& KeyName, const std::string& SubKeyRef, std::string& KeyVal);

void MnuRules_Click();
void btnClose_Click();
void MnuAbout_Click();
void cmdOK_Click();
void cmdSysInfo_Click();

}  // namespace larkspur
