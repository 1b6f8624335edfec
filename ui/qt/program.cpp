/*
 * Runs the game from start-up to its exit status. The platform goes in first, then the data folder
 * is claimed, the saved choices are applied to freshly reset forms, and the window and its views
 * are built. RunDriver then keeps control until the game ends, after which the window's place is
 * saved and the window closed.
 */
#include "ui/qt/program.h"

#include "app/data_folder.h"
#include "app/events.h"
#include "app/hint.h"
#include "app/pace.h"
#include "app/robot_level.h"
#include "app/session.h"
#include "app/startup.h"
#include "app/table_fit.h"
#include "base/platform.h"
#include "core/driver.h"
#include "forms/forms.h"
#include "storage/folder_lock.h"
#include "ui/qt/fit_table_setting.h"
#include "ui/qt/hand_review_view.h"
#include "ui/qt/help_view.h"
#include "ui/qt/last_trick_view.h"
#include "ui/qt/main_window.h"
#include "ui/qt/message_dialog_view.h"
#include "ui/qt/pace_hints_setting.h"
#include "ui/qt/qt_platform.h"
#include "ui/qt/robot_level_setting.h"
#include "ui/qt/window_place.h"

namespace larkspur {

int RunProgram(QtPlatform& qt) {
  SetPlatform(&qt);
  qt.SetEventHandler(DispatchEvent);
  // A destructor does this so that the early return below also takes the platform out. Declared
  // before the lock, window and dialog, it runs after they are gone.
  struct Uninstall {
    ~Uninstall() { SetPlatform(nullptr); }
  } uninstall;

  // Held to the end: a second copy on the same files would overwrite this one's saves.
  FolderLock lock;
  if (!ClaimDataFolder(lock)) return 1;

  ResetForms();
  ChooseRobotLevel(LoadRobotLevel());
  OfferExpertLevel();
  expertThinksAhead = true;  // a real clock: the pauses are there to think in
  ChooseFitTable(LoadFitTable());
  ChoosePace(LoadPace());
  ChooseShowHints(LoadShowHints());
  MainWindow window;
  SaveRobotLevelOnChoice([&window](const std::string& name) { return window.MenuAction(name); });
  SaveFitTableOnChoice([&window](const std::string& name) { return window.MenuAction(name); });
  SavePaceAndHintsOnChoice([&window](const std::string& name) { return window.MenuAction(name); });
  RestoreWindowPlace(&window);
  MessageDialogView dialog(&window);
  qt.SetModalView(ModalForm::MessageDialog, &dialog);
  RegisterHelpAndAboutViews(&window);
  new LastTrickView(&window);
  new HandReviewView(&window);

  Form_Load();
  FrmMain.Visible = true;
  window.Sync();

  RunDriver();

  // Taken before the window closes, while its size and maximised state are still as the player
  // left them.
  SaveWindowPlace(&window);
  window.AllowClose();
  dialog.hide();
  window.close();
  return 0;
}

}  // namespace larkspur
