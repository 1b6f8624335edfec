/*
 * Walks the model's menu tree, parents before children, and copies tick and enabled state onto the
 * actions the caller's lookup finds by name.
 */
#include "ui/qt/menu_ticks.h"

#include <QAction>
#include <QString>

namespace larkspur {

void SyncMenuChecks(const std::vector<MenuEntry>& entries,
                    const std::function<QAction*(const std::string&)>& actionNamed) {
  for (const MenuEntry& e : entries) {
    if (e.Checkable)
      if (QAction* a = actionNamed(e.Name)) {
        a->setCheckable(true);
        if (a->isChecked() != e.Checked) a->setChecked(e.Checked);
      }
    if (QAction* a = actionNamed(e.Name); a && a->isEnabled() != e.Enabled) {
      a->setEnabled(e.Enabled);
      if (!e.Enabled) a->setText(QString::fromStdString(e.Caption));  // it says why
    }
    // Reached even when the entry itself has no action; an empty list ends the recursion.
    SyncMenuChecks(e.Children, actionNamed);
  }
}

}  // namespace larkspur
