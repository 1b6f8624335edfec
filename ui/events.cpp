/*
 * Turns one queued event into a call of the matching game handler. Dialog events and the end of
 * the session are settled first; the rest reach the main window's handlers only while the message
 * dialog is hidden. Exit, close and session end leave by a ProgramEnding exception, which passes
 * through here uncaught.
 */
#include "ui/events.h"

#include "core/driver.h"
#include "ui/forms.h"
#include "ui/handlers.h"

namespace larkspur {

namespace {
void RunMenu(MenuCommand m) {
  switch (m) {
    case MenuCommand::New: MnuNew_Click(); break;
    case MenuCommand::Load: MnuLoad_Click(); break;
    case MenuCommand::Save: MnuSave_Click(); break;
    case MenuCommand::Exit: MnuExit_Click(); break;
    case MenuCommand::Rules: MnuRules_Click(); break;
    case MenuCommand::About: MnuAbout_Click(); break;
    case MenuCommand::PlayerName: MnuPname_Click(); break;
    case MenuCommand::Bot1Name: MnuNameBot1_Click(); break;
    case MenuCommand::Bot2Name: MnuNameBot2_Click(); break;
    case MenuCommand::Bot3Name: MnuBot3Name_Click(); break;
    case MenuCommand::ViewStats: MnuView_Click(); break;
    case MenuCommand::ErasePoints: ErasePoints_Click(); break;
  }
}
}  // namespace

void DispatchEvent(const GameEvent& e) {
  // While the message dialog is up the main window takes no input. The Qt view enforces this
  // with window modality; this guard keeps scripted and late-queued events to the same rule.
  const bool modal = MFormDeluxe.Visible;
  switch (e.kind) {
    case EventKind::DialogMouseDown:
      // A dialog event that arrives after the dialog has gone is dropped.
      if (modal) Label1_MouseDown(e.index);
      return;
    case EventKind::DialogClick:
      if (modal) Label1_Click(e.index);
      return;
    case EventKind::SessionEnd: {
      int16_t cancel = 0;
      // Session end is handled before the modal check, so an open dialog cannot hold it up. Any
      // mode other than 0 means that the user did not close the window.
      Form_QueryUnload(cancel, 3);
      return;
    }
    default:
      break;
  }
  // Events stopped here are discarded, not kept for later.
  if (modal) return;
  switch (e.kind) {
    case EventKind::CardClick: Cds_Click(e.index); break;
    case EventKind::CardMouseMove: Cds_MouseMove(e.index); break;
    case EventKind::BidClick: LblBids_Click(e.index); break;
    case EventKind::Menu: RunMenu(e.menu); break;
    case EventKind::DontShowClick: CmdDontShow_Click(); break;
    case EventKind::HelpClose: btnClose_Click(); break;
    case EventKind::AboutOk: cmdOK_Click(); break;
    case EventKind::AboutSysInfo: cmdSysInfo_Click(); break;
    case EventKind::CloseRequest: {
      int16_t cancel = 0;
      Form_QueryUnload(cancel, 0);
      break;
    }
    default: break;
  }
}

}  // namespace larkspur
