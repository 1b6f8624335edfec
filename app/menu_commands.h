#pragma once
// The menu commands: one table, one row a command (its name, place in the menus, caption,
// shortcut and handler). The menu bar's model is designed from it, and a Menu event is run
// from it, so a new command is one row.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "base/events.h"
#include "forms/forms.h"

namespace larkspur {

struct MenuCommand {
  enum class Kind : int16_t {
    Command,  // an entry that runs its handler
    Tick,     // an entry shown ticked or not
    OneOf,    // one of the choices of its menu that exclude each other, shown with a radio mark
    Menu,     // a menu of the rows placed in it (no handler)
  };
  const char* name;      // the control's name, e.g. "MnuNew"
  const char* place;     // the name of the menu it is in; "" for the menu bar itself
  const char* caption;   // with "&" before the access key
  const char* shortcut;  // "F2", "Ctrl+L", ... or ""
  Kind kind = Kind::Command;
  const char* handlerName = nullptr;  // the name a run-time error in it is reported under
  void (*handler)() = nullptr;
  bool checked = false;  // a Tick's or OneOf's mark at a fresh start
};

// The rows in the menus' order: a menu before the rows placed in it.
std::span<const MenuCommand> MenuCommands();

// The menu bar as the table designs it, left to right, as a fresh start finds it.
std::vector<MenuEntry> DesignMenus();

// The Menu event of the command named `name` (a fault of the caller's, std::invalid_argument,
// when no row has that name).
GameEvent MenuEvent(std::string_view name);

// Runs the handler of row `row` (a Menu event's index); an error in it ends that handler only,
// reported under the handler's name.
void RunMenuCommand(int16_t row);

}  // namespace larkspur
