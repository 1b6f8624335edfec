/*
 * Puts the program's shared state back to its starting values, one global after another.
 * ResetSession calls ResetForms for the windows, which can also be called alone.
 */
#include "app/session.h"

#include "app/hand_review.h"
#include "app/hint.h"
#include "app/keyboard.h"
#include "app/menu_commands.h"
#include "base/game_state.h"
#include "base/timings.h"
#include "core/deal.h"
#include "core/driver.h"
#include "core/expert_robots.h"
#include "core/hand_log.h"
#include "core/play_card.h"
#include "core/score_sheet.h"
#include "forms/forms.h"
#include "forms/help_forms.h"
#include "storage/data_files.h"

namespace larkspur {

void ResetSession() {
  game = GameState{};
  ResetForms();
  ResetHelpForms();
  ResetKeys();
  robotLevels = RobotLevels{};
  handRecord = HandRecord{};
  expertBudget = expert::Budget{};
  // Set directly, without ChoosePace, as ResetForms has already designed the menus anew.
  timing::pace = timing::Pace::Normal;
  timing::trickHeld = false;
  timing::thinkingWaited = 0;
  ForgetDamagedFiles();
  ResetDriver();
  ResetCardTaking();
  ForgetDeals();
  NewScoreSheet();  // the hand log too
  ResetHandReview();
}

void ResetForms() {
  DesignForms();
  // Must come before ChooseShowHints, or the new menus would overwrite what it sets there.
  FrmMain.Menus = DesignMenus();
  ChooseShowHints(false);  // Hint is offered only once Show Hints is on
}

}  // namespace larkspur
