/*
 * Keeps the menus in one constant table and serves both ends of a command from it: building the
 * menu tree and running the entry chosen. A row's index ties the two together: EntriesIn writes it
 * into the MenuEntry, MenuEvent puts it into a Menu event, and RunMenuCommand leads it back to the
 * row's handler. The order of rows is also the order of entries within a menu, and moving a row
 * renumbers its neighbours, so the number has meaning only against this table.
 */
#include "app/menu_commands.h"

#include <stdexcept>
#include <string>

#include "app/commands.h"
#include "app/hand_review.h"
#include "app/help_about.h"
#include "app/hint.h"
#include "app/last_trick.h"
#include "app/names_stats.h"
#include "app/pace.h"
#include "app/robot_level.h"
#include "app/table_fit.h"
#include "base/errors.h"

namespace larkspur {

namespace {

using Kind = MenuCommand::Kind;

// A handler and the name its errors are reported under.
#define LARKSPUR_RUNS(handler) #handler, [] { handler(); }

// clang-format off
constexpr MenuCommand kMenuCommands[] = {
    // name            place         caption                  shortcut  kind
    {"MnuPlay",        "",           "&Play",                 "",       Kind::Menu},
    {"MnuNew",         "MnuPlay",    "&New Game",             "F2",     Kind::Command, LARKSPUR_RUNS(MnuNew_Click)},
    {"MnuLoad",        "MnuPlay",    "&Load Saved Game",      "Ctrl+L", Kind::Command, LARKSPUR_RUNS(MnuLoad_Click)},
    {"MnuSave",        "MnuPlay",    "&Save Game",            "Ctrl+S", Kind::Command, LARKSPUR_RUNS(MnuSave_Click)},
    {"MnuRobots",      "MnuPlay",    "&Robots",               "",       Kind::Menu},
    {"MnuClassic",     "MnuRobots",  "&Classic",              "",       Kind::OneOf,
     "ChooseRobotLevel", [] { ChooseRobotLevel(RobotLevel::Classic); }, true},
    {"MnuExpert",      "MnuRobots",  "&Expert",               "",       Kind::OneOf,
     "ChooseRobotLevel", [] { ChooseRobotLevel(RobotLevel::Expert); }},
    {"MnuPace",        "MnuPlay",    "Pa&ce",                 "",       Kind::Menu},
    {"MnuRelaxed",     "MnuPace",    "&Relaxed",              "",       Kind::OneOf,
     "ChoosePace", [] { ChoosePace(timing::Pace::Relaxed); }},
    {"MnuNormal",      "MnuPace",    "&Normal",               "",       Kind::OneOf,
     "ChoosePace", [] { ChoosePace(timing::Pace::Normal); }, true},
    {"MnuFast",        "MnuPace",    "&Fast",                 "",       Kind::OneOf,
     "ChoosePace", [] { ChoosePace(timing::Pace::Fast); }},
    {"MnuShowHints",   "MnuPlay",    "Show &Hints",           "",       Kind::Tick,
     "ChooseShowHints", [] { ChooseShowHints(!ShowHintsChosen()); }},
    {"MnuHint",        "MnuPlay",    "&Hint",                 "Ctrl+H", Kind::Command, LARKSPUR_RUNS(MnuHint_Click)},
    {"MnuFitTable",    "MnuPlay",    "Fit &Table to Window",  "Ctrl+0", Kind::Tick,
     "ChooseFitTable", [] { ChooseFitTable(!FitTableChosen()); }},
    {"MnuLastTrick",   "MnuPlay",    "Last &Trick",           "Ctrl+T", Kind::Command, LARKSPUR_RUNS(MnuLastTrick_Click)},
    {"MnuHandReview",  "MnuPlay",    "Hand &Review",          "Ctrl+R", Kind::Command, LARKSPUR_RUNS(MnuHandReview_Click)},
    {"MnuExit",        "MnuPlay",    "E&xit",                 "Ctrl+X", Kind::Command, LARKSPUR_RUNS(MnuExit_Click)},
    {"MnuHelp",        "",           "&Help",                 "",       Kind::Menu},
    {"MnuRules",       "MnuHelp",    "Rules and Help",        "F1",     Kind::Command, LARKSPUR_RUNS(MnuRules_Click)},
    {"MnuAbout",       "",           "&About",                "",       Kind::Command, LARKSPUR_RUNS(MnuAbout_Click)},
    {"MnuNames",       "",           "&Enter Names",          "",       Kind::Menu},
    {"EnterNames",     "MnuNames",   "Enter Names",           "",       Kind::Menu},
    {"MnuPname",       "EnterNames", "Enter Your Name",       "Ctrl+A", Kind::Command, LARKSPUR_RUNS(MnuPname_Click)},
    {"MnuNameBot1",    "EnterNames", "Enter Bot1 Name",       "Ctrl+B", Kind::Command, LARKSPUR_RUNS(MnuNameBot1_Click)},
    {"MnuNameBot2",    "EnterNames", "Enter Bot2 Name",       "Ctrl+C", Kind::Command, LARKSPUR_RUNS(MnuNameBot2_Click)},
    {"MnuBot3Name",    "EnterNames", "Enter Bot3 Name",       "Ctrl+D", Kind::Command, LARKSPUR_RUNS(MnuBot3Name_Click)},
    {"MnuStats",       "",           "&Statistiics",          "",       Kind::Menu},
    {"MnuView",        "MnuStats",   "&View Statistics",      "Ctrl+V", Kind::Command, LARKSPUR_RUNS(MnuView_Click)},
    {"ErasePoints",    "MnuStats",   "Erase Points",          "Ctrl+E", Kind::Command, LARKSPUR_RUNS(ErasePoints_Click)},
};
// clang-format on

#undef LARKSPUR_RUNS

// Gathers the rows placed under one menu, in table order, and calls itself for each submenu: the
// empty place yields MnuPlay, which yields MnuRobots, which yields MnuClassic and MnuExpert. A row
// whose place is misspelt is left out without any error.
std::vector<MenuEntry> EntriesIn(std::string_view place) {
  std::vector<MenuEntry> entries;
  for (size_t row = 0; row < std::size(kMenuCommands); ++row) {
    const MenuCommand& c = kMenuCommands[row];
    if (c.place != place) continue;
    MenuEntry e;
    e.Name = c.name;
    e.Caption = c.caption;
    e.Shortcut = c.shortcut;
    if (c.kind == Kind::Menu) {
      e.Children = EntriesIn(c.name);
    } else {
      e.HasCommand = true;
      // The index in the whole table, not the position within this menu: MnuExpert is second under
      // MnuRobots but carries 6.
      e.Command = static_cast<int16_t>(row);
      e.Checkable = c.kind == Kind::Tick || c.kind == Kind::OneOf;
      // Only the starting tick, set for MnuClassic and MnuNormal; later changes are made in the
      // built entries, since the table is constant.
      e.Checked = c.checked;
      e.Exclusive = c.kind == Kind::OneOf;
    }
    entries.push_back(std::move(e));
  }
  return entries;
}

}  // namespace

// The span views a table that lasts as long as the program, and its indices are the row numbers
// that events carry.
std::span<const MenuCommand> MenuCommands() { return kMenuCommands; }

// Each call builds a new tree with the starting ticks, so choices made in an earlier tree are not
// carried over.
std::vector<MenuEntry> DesignMenus() { return EntriesIn(""); }

// Lets a caller name a command without knowing its row: MnuNew gives a Menu event carrying 1. A
// heading such as MnuPlay has no handler and throws, just as an unknown name does.
GameEvent MenuEvent(std::string_view name) {
  for (size_t row = 0; row < std::size(kMenuCommands); ++row)
    if (kMenuCommands[row].name == name && kMenuCommands[row].handler)
      return Simple(EventKind::Menu, static_cast<int16_t>(row));
  throw std::invalid_argument("no menu command named " + std::string(name));
}

void RunMenuCommand(int16_t row) {
  // A number outside the table is ignored, so the indexing below stays within bounds.
  if (row < 0 || static_cast<size_t>(row) >= std::size(kMenuCommands)) return;
  const MenuCommand& c = kMenuCommands[row];
  // A heading's row does nothing; otherwise errors are reported under handlerName, which both
  // robot levels share.
  if (c.handler) Trap(c.handlerName, c.handler);
}

}  // namespace larkspur
