/*
 * Builds the text of a trapped error and shows it through the platform, so a platform must be in
 * place before anything is trapped.
 */
#include "base/errors.h"

#include "base/platform.h"

namespace larkspur {

std::string TrapMessage(const std::string& procedure, int number, const std::string& description) {
  return "Unexpected error in procedure: " + procedure + "\r\n" + "Error #" + std::to_string(number) + ": " +
         description;
}

void ReportTrapped(const char* procedure, int number, const std::string& description) {
  platform().SystemMessageBox(TrapMessage(procedure, number, description), MsgIcon::Critical);
}

}  // namespace larkspur
