// Placeholder bodies so the program links; the help-and-about engineer replaces this file.
#include "ui/handlers.h"
namespace larkspur {
void MnuRules_Click() {}
void btnClose_Click() {}
void MnuAbout_Click() {}
void cmdOK_Click() {}
void cmdSysInfo_Click() {}
}  // namespace larkspur
