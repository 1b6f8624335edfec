/*
 * Runs the help window, the About window and the system information command on two global form
 * objects that hold the state to be shown. Each form is rebuilt from a design function when it is
 * loaded or unloaded, while its counter is carried across by hand so that a reload can be told
 * from the state before. Help text is read from disk and parsed before it is put into the form.
 * System information looks up a program path in the registry and ends in a message box if nothing
 * could be started.
 */
#include "ui/help_about.h"

#include <fstream>
#include <string>

#include "core/errors.h"
#include "core/platform.h"
#include "ui/handlers.h"
#include "ui/help_forms.h"
#include "ui/rtf/rtf_reader.h"

namespace larkspur {

FrmHelpForm frmHelp;
FrmAboutForm frmAbout;

namespace {

// A help file is a few dozen kilobytes; reading stops well beyond that, so a wrong file
// of any size cannot fill the memory.
constexpr std::streamsize kMaxHelpFileBytes = 16 << 20;

constexpr Rgb kGrey{128, 128, 128};
constexpr Rgb kFace{192, 192, 192};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kLightGreen{192, 255, 192};

constexpr const char* kDisclaimer =
    "Larkspur is free to play and to share. It is a game for fun: no money, no wagers, no warranty.";

FontSpec Font(const char* name, double size, bool bold, bool italic = false) {
  FontSpec f;
  f.Name = name;
  f.Size = size;
  f.Bold = bold;
  f.Italic = italic;
  return f;
}

Label AboutLabel(double left, double top, double width, double height, const std::string& caption, double size) {
  Label l;
  Place(l, left, top, width, height);
  l.Caption = caption;
  l.Alignment = Align::Center;
  l.BorderSingle = true;
  l.WordWrap = true;
  l.ForeColor = kBlack;
  l.BackColor = kFace;
  l.Font = Font("Times New Roman", size, true);
  return l;
}

CommandButton AboutButton(double top, const char* caption) {
  CommandButton b;
  Place(b, 4200, top, 1335, 375);
  b.Caption = caption;
  b.BackColor = kLightGreen;
  b.ForeColor = kBlack;
  b.Font = Font("Times New Roman", 9, true, true);
  return b;
}

FrmHelpForm DesignHelp() {
  FrmHelpForm f;
  Place(f.rtbHelp, 0, 0, 9735, 8835);
  f.rtbHelp.BackColor = kWhite;
  f.rtbHelp.ForeColor = kBlack;
  Place(f.btnClose, 4080, 9120, 1215, 375);
  f.btnClose.Caption = "&Close";
  f.btnClose.BackColor = kFace;
  f.btnClose.ForeColor = kBlack;
  f.btnClose.Font = Font("MS Sans Serif", 8.25, false);
  return f;
}

FrmAboutForm DesignAbout() {
  FrmAboutForm f;
  Place(f.picIcon, 240, 240, 540, 540);
  f.picIcon.BackColor = kFace;
  // This caption and the version's are placeholders; AboutForm_Load overwrites them at each load.
  f.lblTitle = AboutLabel(1080, 120, 3975, 495, "Application Title", 12);
  f.lblVersion = AboutLabel(1080, 840, 3975, 375, "Version", 10.5);
  f.lblDescription =
      AboutLabel(840, 1440, 4335, 615, "Larkspur - a  challenging and enjoyable card game .", 10.5);
  f.lblDisclaimer = AboutLabel(120, 2640, 3975, 855, kDisclaimer, 10.5);
  f.Rules[0] = RuleLine{0, 2280, 5760, 2280, kGrey, true};
  f.Rules[1] = RuleLine{105, 2280 + 15, 5654, 2280 + 15, kWhite, true};  // one pixel below the grey
  f.cmdOK = AboutButton(2640, "&OK");
  f.cmdSysInfo = AboutButton(3120, "&System Info...");
  return f;
}

rtf::Document ReadHelpFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw GameError(err::kPathFileAccess, "Path/File access error");
  std::string data;
  char chunk[1 << 16];
  // The limit is tested before each read. It is a whole number of 64 KiB chunks, so data never
  // grows past it; a longer file is cut there and the part read is still parsed.
  while (static_cast<std::streamsize>(data.size()) < kMaxHelpFileBytes) {
    in.read(chunk, sizeof chunk);
    // The last read usually comes up short and sets the fail state although it delivered bytes, so
    // they are appended before the stream is tested.
    data.append(chunk, static_cast<size_t>(in.gcount()));
    if (!in) break;
  }
  // Reaching the end of the file sets only the eof and fail bits; bad means a real read error.
  if (in.bad()) throw GameError(err::kPathFileAccess, "Path/File access error");
  return rtf::ReadRtf(data);
}

void ShowAbout() {
  if (!frmAbout.Loaded) {
    const uint64_t instance = frmAbout.Instance;
    frmAbout = DesignAbout();
    // The design assignment replaces the whole form, Instance included, so the old number is saved
    // first and raised by one for each load. AboutForm_Load must follow the design, which would
    // otherwise wipe its captions.
    frmAbout.Instance = instance + 1;
    frmAbout.Loaded = true;
    AboutForm_Load();
  }
  frmAbout.Visible = true;
}

// Puts the form back to its design state but keeps Instance, so that the next load still gets a
// new number.
void UnloadAbout() {
  const uint64_t instance = frmAbout.Instance;
  frmAbout = DesignAbout();
  frmAbout.Instance = instance;
}

}  // namespace

void ResetHelpForms() {
  frmHelp = DesignHelp();
  UnloadAbout();
  // Has to come after UnloadAbout, which carries the old number over.
  frmAbout.Instance = 0;
}

void UnloadHelpAndAbout() {
  UnloadAbout();
  const uint64_t loads = frmHelp.rtbHelp.LoadCount;
  frmHelp = DesignHelp();
  frmHelp.rtbHelp.LoadCount = loads + 1;  // the view drops the old text
}

void MnuRules_Click() {
  Trap("MnuRules_Click", [] {
    const std::string file = JoinPath(platform().AppPath(), kHelpFileName);
    if (!platform().FileExists(file)) {
      platform().SystemMessageBox("Helpfile is not available", MsgIcon::None);
      return;
    }
    if (!frmHelp.Loaded) {
      const uint64_t loads = frmHelp.rtbHelp.LoadCount;
      frmHelp = DesignHelp();
      // Rebuilding the form must not restart the count, or a later load could repeat a number
      // already used.
      frmHelp.rtbHelp.LoadCount = loads;
      frmHelp.Loaded = true;
    }
    // read afresh at every choice of the command, so an open window shows the file as it is now
    rtf::Document doc = ReadHelpFile(file);
    // The form's text changes only once the file has been read and parsed. If ReadHelpFile throws,
    // a window already open keeps its old name, text and count.
    frmHelp.rtbHelp.FileName = file;
    frmHelp.rtbHelp.Document = std::move(doc);
    ++frmHelp.rtbHelp.LoadCount;
    frmHelp.rtbHelp.Locked = true;
    frmHelp.Visible = true;
    ++frmHelp.ShowCount;
  });
}

// Only hides the window: Loaded stays set, so the next MnuRules_Click skips the design step but
// still reads the file. The About window's OK button unloads its form instead.
void btnClose_Click() { frmHelp.Visible = false; }

void MnuAbout_Click() { ShowAbout(); }

void AboutForm_Load() {
  frmAbout.Caption = std::string("About ") + kAppTitle;
  frmAbout.lblVersion.Caption = "Version " + std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) +
                                "." + std::to_string(kVersionRevision);
  frmAbout.lblTitle.Caption = kAppTitle;
}

void cmdOK_Click() { UnloadAbout(); }

void cmdSysInfo_Click() { StartSysInfo(); }

void StartSysInfo() {
  std::string SysInfoPath;
  bool found = false;
  try {
    // The first registry value is taken as the full path of the program. The second, tried only if
    // the first cannot be read, names a folder, so the program's file name is joined to it and
    // must exist.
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

// Returns -1 for a value that was read and 0 otherwise; callers test it as true or false. KeyVal
// is cleared first, so it is empty after a failure, but it can also be empty after success.
int16_t GetKeyValue(int32_t KeyRoot, const std::string& KeyName, const std::string& SubKeyRef,
                    std::string& KeyVal) {
  KeyVal.clear();
  if (KeyRoot != HKEY_LOCAL_MACHINE) return 0;  // the only root the game's values live under
  std::optional<std::string> value = platform().RegistryValue(KeyName, SubKeyRef);
  if (!value) return 0;
  constexpr size_t kBufferSize = 1024;  // a longer value does not fit the buffer: not read
  if (value->size() > kBufferSize) return 0;
  // Drops one terminating null if the stored value includes it. The size test came before, so that
  // null counts towards the 1024.
  if (!value->empty() && value->back() == '\0') value->pop_back();
  KeyVal = *value;
  return -1;
}

}  // namespace larkspur
