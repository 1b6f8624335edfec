/*
 * Fills the last-trick window afresh at every opening, then shows it; closing only hides it.
 */
#include "app/last_trick.h"

#include "core/last_trick.h"
#include "forms/last_trick_form.h"

namespace larkspur {

void MnuLastTrick_Click() {
  FillLastTrickForm();
  frmLastTrick.Visible = true;
  ++frmLastTrick.ShowCount;
}

void LastTrick_Close() { frmLastTrick.Visible = false; }

}  // namespace larkspur
