#pragma once
// The game's event handlers, named after the control and the event. DispatchEvent calls them
// for the events the window queued.

#include <cstdint>

namespace larkspur {

// cards (core/play_card.cpp)
void Cds_Click(int16_t index);
void Cds_MouseMove(int16_t index);

// bidding (core/bidding_round.cpp)
void LblBids_Click(int16_t index);

// commands and exit (ui/commands.cpp)
void MnuNew_Click();
void MnuLoad_Click();
void MnuSave_Click();
void MnuExit_Click();
// unloadMode 0: the user closes the window; any other value: the program or the session.
void Form_QueryUnload(int16_t& cancel, int16_t unloadMode);
[[noreturn]] void UnloadAllForms();

// help and about (ui/help_about.cpp)
void MnuRules_Click();
void btnClose_Click();
void MnuAbout_Click();
void cmdOK_Click();
void cmdSysInfo_Click();

// names, statistics, welcome (ui/names_stats.cpp)
void MnuPname_Click();
void MnuNameBot1_Click();
void MnuNameBot2_Click();
void MnuBot3Name_Click();
void MnuView_Click();
void ErasePoints_Click();
void CmdDontShow_Click();

// message dialog (ui/message_dialog.cpp)
void Label1_MouseDown(int16_t index);
void Label1_Click(int16_t index);

}  // namespace larkspur
