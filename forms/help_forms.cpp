/*
 * Builds the help window and the about box in memory and marks them loaded or closed. Both load
 * functions do nothing while their window is loaded; otherwise they assign a freshly designed
 * struct, as unloading does too. The running counters, LoadCount and Instance, are saved around
 * that assignment, because a fresh struct would set them back to 0.
 */
#include "forms/help_forms.h"

#include <string>

namespace larkspur {

FrmHelpForm frmHelp;
FrmAboutForm frmAbout;

namespace {

constexpr Rgb kGrey{128, 128, 128};
constexpr Rgb kFace{192, 192, 192};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kLightGreen{192, 255, 192};

constexpr const char* kDisclaimer =
    "Larkspur is free to play and to share. It is a game for fun: no money, no wagers, no warranty.";

Label AboutLabel(double left, double top, double width, double height, const std::string& caption, double size) {
  Label l;
  Place(l, left, top, width, height);
  l.Caption = caption;
  l.Alignment = Align::Center;
  l.BorderSingle = true;
  l.WordWrap = true;
  l.ForeColor = kBlack;
  l.BackColor = kFace;
  l.Font = MakeFont(size, true);
  return l;
}

CommandButton AboutButton(double top, const char* caption) {
  CommandButton b;
  Place(b, 4200, top, 1335, 375);
  b.Caption = caption;
  b.BackColor = kLightGreen;
  b.ForeColor = kBlack;
  b.Font = MakeFont(9, true, true);
  return b;
}

// Sets layout, colours and the button only; rtbHelp gets no file name or text here.
FrmHelpForm DesignHelp() {
  FrmHelpForm f;
  Place(f.rtbHelp, 0, 0, 9735, 8835);
  f.rtbHelp.BackColor = kWhite;
  f.rtbHelp.ForeColor = kBlack;
  Place(f.btnClose, 4080, 9120, 1215, 375);
  f.btnClose.Caption = "&Close";
  f.btnClose.BackColor = kFace;
  f.btnClose.ForeColor = kBlack;
  f.btnClose.Font = MakeFont(8.25, false, false, false, "MS Sans Serif");
  return f;
}

FrmAboutForm DesignAbout() {
  FrmAboutForm f;
  Place(f.picIcon, 240, 240, 540, 540);
  f.picIcon.BackColor = kFace;
  f.lblTitle = AboutLabel(1080, 120, 3975, 495, "Application Title", 12);
  f.lblVersion = AboutLabel(1080, 840, 3975, 375, "Version", 10.5);
  f.lblDescription = AboutLabel(840, 1440, 4335, 615, "Larkspur - a  challenging and enjoyable card game .", 10.5);
  f.lblDisclaimer = AboutLabel(120, 2640, 3975, 855, kDisclaimer, 10.5);
  f.Rules[0] = RuleLine{0, 2280, 5760, 2280, kGrey, true};
  f.Rules[1] = RuleLine{105, 2280 + 15, 5654, 2280 + 15, kWhite, true};  // one pixel below the grey
  f.cmdOK = AboutButton(2640, "&OK");
  f.cmdSysInfo = AboutButton(3120, "&System Info...");
  return f;
}

}  // namespace

void LoadHelpForm() {
  if (frmHelp.Loaded) return;
  // Kept across the rebuild: a count that fell back from 3 to 0 would make the view redraw.
  const uint64_t loads = frmHelp.rtbHelp.LoadCount;
  frmHelp = DesignHelp();
  frmHelp.rtbHelp.LoadCount = loads;
  frmHelp.Loaded = true;
}

bool LoadAboutForm() {
  if (frmAbout.Loaded) return false;
  const uint64_t instance = frmAbout.Instance;
  frmAbout = DesignAbout();
  // The first box gets 1. Closing it keeps the number, so the next one gets 2.
  frmAbout.Instance = instance + 1;
  frmAbout.Loaded = true;
  return true;
}

// Works whether or not a box is loaded; Loaded and Visible end up false because the fresh struct
// has them so.
void UnloadAboutForm() {
  const uint64_t instance = frmAbout.Instance;
  frmAbout = DesignAbout();
  frmAbout.Instance = instance;
}

void ResetHelpForms() {
  frmHelp = DesignHelp();
  UnloadAboutForm();
  // Has to come after UnloadAboutForm, which puts the old number back.
  frmAbout.Instance = 0;
}

void UnloadHelpAndAbout() {
  UnloadAboutForm();
  const uint64_t loads = frmHelp.rtbHelp.LoadCount;
  frmHelp = DesignHelp();
  frmHelp.rtbHelp.LoadCount = loads + 1;  // the view drops the old text
}

}  // namespace larkspur
