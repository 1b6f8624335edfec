#pragma once
#include <cstdint>
#include <string>

namespace larkspur {
// The game's own modal message box. Returns when a button has been clicked; the button's
// number (0 for the first) is left in DialogAnswer. An empty caption leaves a button out.
void MsgBoxDeluxe(const std::string& prompt, const std::string& button1, const std::string& button2,
                  const std::string& button3, int16_t icon, const std::string& title);
// icon: one of the dialog_pic pictures (forms/forms.h); any other number is error 35600.

// The dialog's button captions (0..2): pressed, and clicked (the answer).
void Label1_MouseDown(int16_t index);
void Label1_Click(int16_t index);
}  // namespace larkspur
