/*
 * Keeps the fit choice solely as the tick on its menu entry, found by name at each call; without
 * that entry, setting does nothing and reading gives false.
 */
#include "app/table_fit.h"

#include "forms/forms.h"

namespace larkspur {

namespace {

MenuEntry* FitEntry(std::vector<MenuEntry>& entries) {
  for (MenuEntry& e : entries) {
    if (e.Name == "MnuFitTable") return &e;
    if (MenuEntry* found = FitEntry(e.Children)) return found;
  }
  return nullptr;
}

}  // namespace

void ChooseFitTable(bool on) {
  if (MenuEntry* e = FitEntry(FrmMain.Menus)) e->Checked = on;
}

bool FitTableChosen() {
  const MenuEntry* e = FitEntry(FrmMain.Menus);
  return e && e->Checked;
}

}  // namespace larkspur
