/*
 * Gives these click handlers empty bodies, so calling one has no effect.
 */
#include "ui/handlers.h"
namespace larkspur {
void MnuPname_Click() {}
void MnuNameBot1_Click() {}
void MnuNameBot2_Click() {}
void MnuBot3Name_Click() {}
void MnuView_Click() {}
void ErasePoints_Click() {}
void CmdDontShow_Click() {}
}  // namespace larkspur
