/*
 * Keeps the chosen pace in timing::pace and the menu ticks in step with it. ChoosePace sets both,
 * the two setting functions turn a pace into stored text and back, and GoOnIfHeld releases a held
 * trick. The trickHeld flag is shared with the code that pauses the game.
 */
#include "app/pace.h"

#include <vector>

#include "app/keyboard.h"
#include "forms/forms.h"

namespace larkspur {

namespace {

const char* EntryOf(timing::Pace pace) {
  switch (pace) {
    case timing::Pace::Relaxed: return "MnuRelaxed";
    case timing::Pace::Fast: return "MnuFast";
    case timing::Pace::Normal: break;
  }
  return "MnuNormal";
}

// Sets all three pace entries on each call, so the earlier choice loses its tick; other entries
// keep theirs. It recurses because the entries sit in submenus.
void Tick(std::vector<MenuEntry>& entries, const std::string& chosen) {
  for (MenuEntry& e : entries) {
    if (e.Name == "MnuRelaxed" || e.Name == "MnuNormal" || e.Name == "MnuFast") e.Checked = e.Name == chosen;
    Tick(e.Children, chosen);
  }
}

}  // namespace

void ChoosePace(timing::Pace pace) {
  timing::pace = pace;
  // Only Relaxed may hold a trick, so a hold left set would outlast its pace.
  if (pace != timing::Pace::Relaxed) timing::trickHeld = false;
  Tick(FrmMain.Menus, EntryOf(pace));
}

timing::Pace ChosenPace() { return timing::pace; }

timing::Pace PaceFromSetting(std::string_view value) {
  // The match is exact, so "Fast" reads as Normal.
  if (value == "relaxed") return timing::Pace::Relaxed;
  if (value == "fast") return timing::Pace::Fast;
  return timing::Pace::Normal;
}

std::string PaceSetting(timing::Pace pace) {
  switch (pace) {
    case timing::Pace::Relaxed: return "relaxed";
    case timing::Pace::Fast: return "fast";
    case timing::Pace::Normal: break;
  }
  return "normal";
}

bool GoOnIfHeld(const GameEvent& e) {
  if (!timing::trickHeld) return false;
  const bool goesOn = (e.kind == EventKind::Key && !AsksForTheState(e.index)) || e.kind == EventKind::TablePress;
  if (goesOn) timing::trickHeld = false;
  return goesOn;
}

}  // namespace larkspur
