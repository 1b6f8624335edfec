#include "app/events.h"

#include "app/commands.h"
#include "app/hand_review.h"
#include "app/help_about.h"
#include "app/keyboard.h"
#include "app/last_trick.h"
#include "app/menu_commands.h"
#include "app/names_stats.h"
#include "app/pace.h"
#include "base/errors.h"
#include "core/bidding_round.h"
#include "core/play_card.h"
#include "forms/forms.h"
#include "table/message_dialog.h"

namespace larkspur {

namespace {
// An error in a handler ends that handler only: it is reported under the handler's name and
// the routine whose wait dispatched the event carries on (a hand in progress is not lost).
#define LARKSPUR_HANDLE(handler, ...) Trap(#handler, [&] { handler(__VA_ARGS__); })

void QueryUnload(int16_t mode) {
  int16_t cancel = 0;
  LARKSPUR_HANDLE(Form_QueryUnload, cancel, mode);
}
}  // namespace

void DispatchEvent(const GameEvent& e) {
  // While the message dialog is up the main window takes no input. The Qt view enforces this
  // with window modality; this guard keeps scripted and late-queued events to the same rule.
  const bool modal = MFormDeluxe.Visible;
  // A trick held at the relaxed pace takes the key or the click that lets it go, and only that.
  if (!modal && GoOnIfHeld(e)) return;
  switch (e.kind) {
    case EventKind::DialogMouseDown:
      if (modal) LARKSPUR_HANDLE(Label1_MouseDown, e.index);
      return;
    case EventKind::DialogClick:
      if (modal) LARKSPUR_HANDLE(Label1_Click, e.index);
      return;
    case EventKind::SessionEnd: QueryUnload(3); return;
    // The keys know which window is answering: the dialog while it is up.
    case EventKind::Key: LARKSPUR_HANDLE(KeyPressed, e.index); return;
    case EventKind::MouseUsed: MouseUsed(); return;
    // the window is no part of the hand: closing it is never held back
    case EventKind::LastTrickClose: LARKSPUR_HANDLE(LastTrick_Close); return;
    // the review may stand over the end-of-hand dialog, which waits for it
    case EventKind::HandReviewKey: LARKSPUR_HANDLE(HandReview_Key, e.index); return;
    case EventKind::HandReviewGoTo: LARKSPUR_HANDLE(HandReview_GoTo, e.index); return;
    case EventKind::HandReviewClose: LARKSPUR_HANDLE(HandReview_Close); return;
    default: break;
  }
  if (modal) return;
  switch (e.kind) {
    case EventKind::CardClick: LARKSPUR_HANDLE(Cds_Click, e.index); break;
    case EventKind::CardMouseMove: LARKSPUR_HANDLE(Cds_MouseMove, e.index); break;
    case EventKind::BidClick: LARKSPUR_HANDLE(LblBids_Click, e.index); break;
    case EventKind::Menu: RunMenuCommand(e.index); break;
    case EventKind::DontShowClick: LARKSPUR_HANDLE(CmdDontShow_Click); break;
    case EventKind::HelpClose: LARKSPUR_HANDLE(btnClose_Click); break;
    case EventKind::AboutOk: LARKSPUR_HANDLE(cmdOK_Click); break;
    case EventKind::AboutSysInfo: LARKSPUR_HANDLE(cmdSysInfo_Click); break;
    case EventKind::CloseRequest: QueryUnload(0); break;
    default: break;
  }
}

#undef LARKSPUR_HANDLE

}  // namespace larkspur
