#include "app/menu_commands.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

namespace larkspur {
namespace {

using Kind = MenuCommand::Kind;

// A row misplaced in the table would drop its entry from the menus without a word, and two
// rows of one name or shortcut would run the wrong command: the table is checked as a whole.
TEST(MenuCommandsTest, EveryRowHasItsMenuAboveItAndANameAndShortcutOfItsOwn) {
  std::set<std::string_view> menusSoFar{""}, names, shortcuts;
  for (const MenuCommand& row : MenuCommands()) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(menusSoFar.contains(row.place)) << "placed in " << row.place << ", no menu above it";
    EXPECT_TRUE(names.insert(row.name).second) << "a second row of this name";
    if (*row.shortcut) {
      EXPECT_TRUE(shortcuts.insert(row.shortcut).second) << "a second row with " << row.shortcut;
    }
    if (row.kind == Kind::Menu) {
      menusSoFar.insert(row.name);
      EXPECT_EQ(row.handler, nullptr);
      EXPECT_STREQ(row.shortcut, "");
    } else {
      EXPECT_NE(row.handler, nullptr);
      ASSERT_NE(row.handlerName, nullptr);
      EXPECT_STRNE(row.handlerName, "");
    }
  }
  for (const MenuCommand& row : MenuCommands())
    if (row.kind == Kind::Menu) {
      bool holdsOne = false;
      for (const MenuCommand& r : MenuCommands()) holdsOne |= r.place == std::string_view(row.name);
      EXPECT_TRUE(holdsOne) << row.name << " holds nothing";
    }
}

// The menu bar's model is the table: each entry says what its row says, and its command is
// its own row, so a click on it runs the row's handler.
TEST(MenuCommandsTest, TheDesignedMenusAreTheTablesRows) {
  const auto rows = MenuCommands();
  size_t seen = 0;
  std::function<void(const std::vector<MenuEntry>&, std::string_view)> walk =
      [&](const std::vector<MenuEntry>& entries, std::string_view place) {
        for (const MenuEntry& e : entries) {
          SCOPED_TRACE(e.Name);
          ++seen;
          const MenuCommand* row = nullptr;
          for (const MenuCommand& r : rows)
            if (r.name == e.Name) row = &r;
          ASSERT_NE(row, nullptr);
          EXPECT_EQ(row->place, place);
          EXPECT_EQ(e.Caption, row->caption);
          EXPECT_EQ(e.Shortcut, row->shortcut);
          EXPECT_EQ(e.HasCommand, row->kind != Kind::Menu);
          if (e.HasCommand) {
            EXPECT_EQ(&rows[static_cast<size_t>(e.Command)], row);
            EXPECT_EQ(MenuEvent(e.Name).index, e.Command);
            EXPECT_EQ(MenuEvent(e.Name).kind, EventKind::Menu);
          }
          EXPECT_EQ(e.Checkable, row->kind == Kind::Tick || row->kind == Kind::OneOf);
          EXPECT_EQ(e.Exclusive, row->kind == Kind::OneOf);
          EXPECT_EQ(e.Checked, row->checked);
          walk(e.Children, e.Name);
        }
      };
  walk(DesignMenus(), "");
  EXPECT_EQ(seen, rows.size()) << "every row is in the menus once";
}

TEST(MenuCommandsTest, AMenuEventNeedsACommandOfThatName) {
  for (const char* name : {"MnuNope", "MnuPlay", ""}) EXPECT_THROW(MenuEvent(name), std::invalid_argument) << name;
}

}  // namespace
}  // namespace larkspur
