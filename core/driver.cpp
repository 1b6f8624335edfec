// Placeholder driver so the program links; the game-flow engineer replaces this file.
#include "core/driver.h"

#include "core/platform.h"

namespace larkspur {
void RequestDeal() { throw HandAbandoned{}; }
bool HandRunning() { return false; }
void RunDriver() {
  for (;;) {
    try {
      platform().ProcessEvents(kNoDeadline);
    } catch (const HandAbandoned&) {
    } catch (const ProgramEnding&) {
      return;
    }
  }
}
}  // namespace larkspur
