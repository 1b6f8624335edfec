#include "ui/qt/pace_hints_setting.h"

#include <QAction>
#include <QObject>

#include "app/pace.h"
#include "app/settings_file.h"
#include "ui/qt/user_settings.h"

namespace larkspur {

namespace {
constexpr const char* kPaceKey = "pace";
constexpr const char* kHintsKey = "showHints";
}  // namespace

timing::Pace LoadPace() { return PaceFromSetting(UserSetting(kPaceKey).value_or("normal")); }

void SavePace(timing::Pace pace) { WriteSettings(UserSettingsPath(), {{kPaceKey, PaceSetting(pace)}}); }

bool LoadShowHints() { return SettingIsTrue(UserSetting(kHintsKey).value_or("false")); }

void SaveShowHints(bool on) { WriteSettings(UserSettingsPath(), {{kHintsKey, FlagSetting(on)}}); }

void SavePaceAndHintsOnChoice(const std::function<QAction*(const std::string&)>& actionNamed) {
  // Each pace entry sets exactly its own pace, so the entry says what to keep.
  for (auto [name, pace] : {std::pair{"MnuRelaxed", timing::Pace::Relaxed},
                            std::pair{"MnuNormal", timing::Pace::Normal}, std::pair{"MnuFast", timing::Pace::Fast}})
    if (QAction* a = actionNamed(name)) QObject::connect(a, &QAction::triggered, [pace = pace] { SavePace(pace); });
  // A checkable entry: once triggered its tick is the new choice.
  if (QAction* a = actionNamed("MnuShowHints"))
    QObject::connect(a, &QAction::triggered, [a] { SaveShowHints(a->isChecked()); });
}

}  // namespace larkspur
