#include "app/hint.h"

#include <bit>
#include <string>
#include <vector>

#include "app/accessible_text.h"
#include "app/spoken_news.h"
#include "base/game_state.h"
#include "base/scoped_flag.h"
#include "core/expert_robots.h"
#include "core/play_card.h"
#include "expert/dd_solver.h"
#include "forms/forms.h"

namespace larkspur {

namespace {

MenuEntry* EntryFor(std::vector<MenuEntry>& entries, const char* name) {
  for (MenuEntry& e : entries) {
    if (e.Name == name) return &e;
    if (MenuEntry* c = EntryFor(e.Children, name)) return c;
  }
  return nullptr;
}

void ShowHint(const std::string& line, int16_t card) {
  FrmMain.HintCard = card;
  FrmMain.LblNote.Caption = line;
  FrmMain.LblNote.Visible = true;
}

bool TurnOpen() { return IsYes(game.HumanMayPlay) && !HumanCardTaken(); }

// The player's place in the trick in progress, 1 for the lead.
int16_t PlayerPosition() { return static_cast<int16_t>((kPlayer - game.Leader + 4) % 4 + 1); }

}  // namespace

void ChooseShowHints(bool on) {
  if (MenuEntry* e = EntryFor(FrmMain.Menus, "MnuShowHints")) e->Checked = on;
  if (MenuEntry* e = EntryFor(FrmMain.Menus, "MnuHint")) e->Enabled = on;
  if (!on && FrmMain.LblNote.Caption.rfind("Hint: ", 0) == 0) {
    FrmMain.HintCard = 0;
    FrmMain.LblNote.Visible = false;
  }
}

bool ShowHintsChosen() {
  const MenuEntry* e = EntryFor(FrmMain.Menus, "MnuShowHints");
  return e && e->Checked;
}

void MnuHint_Click() {
  static bool working = false;  // a second Ctrl+H while the first is worked out adds nothing
  if (working || !ShowHintsChosen() || !IsYes(game.GameOn)) return;
  ScopedFlag busy(working, true, false);
  // Asked again: the hint shown is said again (a reader has no other way to hear it twice).
  if (FrmMain.LblNote.Visible && FrmMain.LblNote.Caption.rfind("Hint: ", 0) == 0) {
    SayOnRequest(FrmMain.LblNote.Caption);
    return;
  }
  // The rules of thumb the expert falls back on set PauseTime as they look at the trick.
  ScopedFlag pause(game.PauseTime, game.PauseTime, game.PauseTime);

  if (FrmMain.FramBids.Visible && game.Bids[kPlayer] <= 0) {
    ShowHint("Hint: bid " + std::to_string(ExpertBid(kPlayer)), 0);
    return;
  }
  if (!TurnOpen()) return;
  // Six tricks or fewer the expert solves with its own search, but longer ones it leaves to
  // the rules of thumb without libdds: that would be no expert's hint. (Nor is libdds loaded
  // for the short ones, as for the expert's own.)
  if (std::popcount(HeldCards(kPlayer)) > expert::kOwnSolverTricks && !expert::OutsideSolverAvailable()) {
    ShowHint(std::string("Hint: ") + expert::kOutsideSolverMissing, 0);
    return;
  }
  const std::optional<int16_t> card =
      ExpertCardWhile(kPlayer, PlayerPosition(), [] { return TurnOpen() && ShowHintsChosen(); });
  if (card && *card > 0 && TurnOpen()) ShowHint("Hint: " + CardSpokenName(*card), *card);
}

}  // namespace larkspur
