// Placeholder bodies so the program links; the card-play engineer replaces this file.
#include "ui/handlers.h"
namespace larkspur {
void Cds_Click(int16_t) {}
void Cds_MouseMove(int16_t) {}
}  // namespace larkspur
