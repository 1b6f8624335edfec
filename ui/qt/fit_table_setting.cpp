#include "ui/qt/fit_table_setting.h"

#include <QAction>
#include <QObject>

#include "app/settings_file.h"
#include "ui/qt/user_settings.h"

namespace larkspur {

namespace {
constexpr const char* kFitKey = "fitTable";
}  // namespace

bool LoadFitTable() { return SettingIsTrue(UserSetting(kFitKey).value_or("false")); }

void SaveFitTable(bool on) { WriteSettings(UserSettingsPath(), {{kFitKey, FlagSetting(on)}}); }

void SaveFitTableOnChoice(const std::function<QAction*(const std::string&)>& actionNamed) {
  // The entry is checkable, so once triggered its tick is the new choice.
  if (QAction* a = actionNamed("MnuFitTable"))
    QObject::connect(a, &QAction::triggered, [a] { SaveFitTable(a->isChecked()); });
}

}  // namespace larkspur
