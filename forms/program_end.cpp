/*
 * Closes the program's windows, then throws, since nothing after the throw would run.
 */
#include "forms/program_end.h"

#include "forms/forms.h"
#include "forms/help_forms.h"

namespace larkspur {

void UnloadAllForms() {
  if (MFormDeluxe.Loaded) MFormDeluxe.Visible = false;
  FrmMain.Visible = false;
  UnloadHelpAndAbout();
  throw ProgramEnding{};
}

}  // namespace larkspur
