#include "app/help_about.h"

#include <fstream>
#include <optional>
#include <string>

#include "base/errors.h"
#include "base/platform.h"
#include "forms/help_forms.h"
#include "rtf/rtf_reader.h"

namespace larkspur {

namespace {

// The file's bytes, or nothing when it is larger than a help file may be (reading stops
// there, so a file of any size, or one that never ends, costs no more).
std::optional<std::string> ReadHelpBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw GameError(err::kPathFileAccess, "Path/File access error");
  std::string data;
  char chunk[1 << 16];
  while (in && static_cast<long long>(data.size()) <= kMaxHelpFileBytes) {
    in.read(chunk, sizeof chunk);
    data.append(chunk, static_cast<size_t>(in.gcount()));
  }
  if (in.bad()) throw GameError(err::kPathFileAccess, "Path/File access error");
  if (static_cast<long long>(data.size()) > kMaxHelpFileBytes) return std::nullopt;
  return data;
}

void ShowAbout() {
  if (LoadAboutForm()) AboutForm_Load();
  frmAbout.Visible = true;
}

}  // namespace

void MnuRules_Click() {
  Trap("MnuRules_Click", [] {
    const std::string file = JoinPath(platform().AppPath(), kHelpFileName);
    if (!platform().FileExists(file)) {
      platform().SystemMessageBox("Helpfile is not available", MsgIcon::None);
      return;
    }
    // read afresh at every choice of the command, so an open window shows the file as it is now
    const std::optional<std::string> bytes = ReadHelpBytes(file);
    if (!bytes) {
      platform().SystemMessageBox("Helpfile is too large to show", MsgIcon::None);
      return;
    }
    LoadHelpForm();
    rtf::Document doc = rtf::ReadRtf(*bytes);
    frmHelp.rtbHelp.FileName = file;
    frmHelp.rtbHelp.Document = std::move(doc);
    ++frmHelp.rtbHelp.LoadCount;
    frmHelp.rtbHelp.Locked = true;
    frmHelp.Visible = true;
    ++frmHelp.ShowCount;
  });
}

void btnClose_Click() { frmHelp.Visible = false; }

void MnuAbout_Click() { ShowAbout(); }

void AboutForm_Load() {
  frmAbout.Caption = std::string("About ") + kAppTitle;
  frmAbout.lblVersion.Caption = "Version " + std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) +
                                "." + std::to_string(kVersionRevision);
  frmAbout.lblTitle.Caption = kAppTitle;
}

void cmdOK_Click() { UnloadAboutForm(); }

void cmdSysInfo_Click() { StartSysInfo(); }

void StartSysInfo() {
  std::string SysInfoPath;
  bool found = false;
  try {
    if (GetKeyValue(HKEY_LOCAL_MACHINE, gREGKEYSYSINFO, gREGVALSYSINFO, SysInfoPath)) {
      found = true;
    } else if (GetKeyValue(HKEY_LOCAL_MACHINE, gREGKEYSYSINFOLOC, gREGVALSYSINFOLOC, SysInfoPath)) {
      const std::string exe = JoinPath(SysInfoPath, "MSINFO32.EXE");
      if (platform().FileExists(exe)) {
        SysInfoPath = exe;
        found = true;
      }
    }
    if (found && !SysInfoPath.empty()) {
      // the path goes to the system as one argument-less program: never through a shell
      if (platform().StartProgram(SysInfoPath, {})) return;
    }
  } catch (const std::exception&) {
    // any failure ends in the same message
  }
  platform().SystemMessageBox("System Information Is Unavailable At This Time", MsgIcon::None);
}

int16_t GetKeyValue(int32_t KeyRoot, const std::string& KeyName, const std::string& SubKeyRef,
                    std::string& KeyVal) {
  KeyVal.clear();
  if (KeyRoot != HKEY_LOCAL_MACHINE) return 0;  // the only root the game's values live under
  std::optional<std::string> value = platform().RegistryValue(KeyName, SubKeyRef);
  if (!value) return 0;
  constexpr size_t kBufferSize = 1024;  // a longer value does not fit the buffer: not read
  if (value->size() > kBufferSize) return 0;
  if (!value->empty() && value->back() == '\0') value->pop_back();
  KeyVal = *value;
  return -1;
}

}  // namespace larkspur
