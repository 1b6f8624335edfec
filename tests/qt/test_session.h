#pragma once
// Each window test starts as a fresh start of the program finds things: the session, and the
// per-user settings (kept by main.cpp in a folder of the test program's own).

#include <QSettings>

#include "ui/qt/window_session.h"

namespace larkspur::testing {

inline void ResetTestSession() {
  ResetWindowSession();
  QSettings(QStringLiteral("Larkspur"), QStringLiteral("Larkspur")).clear();
}

}  // namespace larkspur::testing
