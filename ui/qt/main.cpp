// Larkspur: the program. The game runs its own loop; Qt only draws and queues what the user does.
#include <QApplication>

#include "app/events.h"
#include "core/driver.h"
#include "base/platform.h"
#include "forms/forms.h"
#include "ui/qt/main_window.h"
#include "ui/qt/message_dialog_view.h"
#include "ui/qt/qt_convert.h"
#include "ui/qt/qt_platform.h"
#include "app/startup.h"
#include "app/robot_level.h"
#include "ui/qt/robot_settings.h"

#include "ui/qt/help_view.h"

int main(int argc, char** argv) {
  using namespace larkspur;
  QApplication app(argc, argv);
  QApplication::setApplicationName(kAppTitle);
  // The game decides when the program ends, not the last window closing.
  QApplication::setQuitOnLastWindowClosed(false);
  InstallFontSubstitutions();

  QtPlatform qt;
  SetPlatform(&qt);
  qt.SetEventHandler(DispatchEvent);
  ResetForms();
  ChooseRobotLevel(LoadRobotLevel());

  MainWindow window;
  SaveRobotLevelOnChoice([&window](const std::string& name) { return window.MenuAction(name); });
  MessageDialogView dialog(&window);
  qt.SetModalView(ModalForm::MessageDialog, &dialog);
  RegisterHelpAndAboutViews(&window);

  Form_Load();
  FrmMain.Visible = true;
  window.Sync();

  RunDriver();

  window.AllowClose();
  dialog.hide();
  window.close();
  SetPlatform(nullptr);
  return 0;
}
