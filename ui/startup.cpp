#include "ui/startup.h"
// Placeholder until the start-up lands (lead).
namespace larkspur {
void Form_Load() {}
void ShowNameLabels() {}
}  // namespace larkspur
