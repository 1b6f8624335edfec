#pragma once
// The help window and the about box as the game sees them (see forms/forms.h for the controls).

#include <array>
#include <cstdint>
#include <string>

#include "forms/forms.h"
#include "rtf/rtf_document.h"

namespace larkspur {

// A rich-text box: the document it shows, read from FileName. The view redraws the text
// whenever LoadCount changes.
struct RichTextBox : Control {
  std::string FileName;
  rtf::Document Document;
  uint64_t LoadCount = 0;
  bool Locked = false;  // read-only: the text can be selected and copied, not changed
};

// Ends the help text where the window could not show the rest of a file.
inline constexpr const char* kHelpTextCut = "The rest of the help file is too long to show.";

struct FrmHelpForm {
  bool Loaded = false;
  bool Visible = false;
  uint64_t ShowCount = 0;  // every showing brings the window to the front
  std::string Caption = "Larkspur Help";
  double Width = 10200, Height = 9750;  // client area, centred on the screen when it opens
  Rgb BackColor{128, 128, 128};
  RichTextBox rtbHelp;
  CommandButton btnClose;
};

struct FrmAboutForm {
  bool Loaded = false;
  bool Visible = false;
  uint64_t Instance = 0;  // a new number each time the box is created
  std::string Caption;    // set by AboutForm_Load
  double Width = 5730, Height = 3555;
  Rgb BackColor{192, 192, 192};
  PictureBox picIcon;  // the program's icon
  Label lblTitle;
  Label lblVersion;
  Label lblDescription;
  Label lblDisclaimer;
  std::array<RuleLine, 2> Rules;  // grey then white: an etched rule
  CommandButton cmdOK;            // the default and the cancel button
  CommandButton cmdSysInfo;
};

extern FrmHelpForm frmHelp;
extern FrmAboutForm frmAbout;

// Both windows back to their design state, not loaded.
void ResetHelpForms();
// The help window in its design state, unless it is already loaded.
void LoadHelpForm();
// A new about box in its design state, unless one is loaded; true when it was created.
bool LoadAboutForm();
// Closes the about box; the next one is built afresh.
void UnloadAboutForm();
// Closes both windows (the program is ending).
void UnloadHelpAndAbout();

}  // namespace larkspur
