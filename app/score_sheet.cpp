/*
 * Opens the score sheet window with freshly filled contents, and hides it on closing.
 */
#include "app/score_sheet.h"

#include "core/score_sheet.h"
#include "forms/score_sheet_form.h"

namespace larkspur {

void MnuScoreSheet_Click() {
  FillScoreSheetForm();
  frmScoreSheet.Visible = true;
  // Rises even when the window is already visible.
  ++frmScoreSheet.ShowCount;
}

void ScoreSheet_Close() { frmScoreSheet.Visible = false; }

}  // namespace larkspur
