// Placeholder bodies so the program links; the game-flow engineer replaces this file.
#include "core/driver.h"
#include "ui/handlers.h"
namespace larkspur {
void MnuNew_Click() {}
void MnuLoad_Click() {}
void MnuSave_Click() {}
void MnuExit_Click() { UnloadAllForms(); }
void Form_QueryUnload(int16_t&, int16_t) { UnloadAllForms(); }
void UnloadAllForms() { throw ProgramEnding{}; }
}  // namespace larkspur
