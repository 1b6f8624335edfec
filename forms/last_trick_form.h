#pragma once
// The small window that shows the trick last won, as the game sees it. It never waits for
// anything: the hand goes on while it is open.

#include <array>
#include <cstdint>
#include <string>

namespace larkspur {

inline constexpr const char* kLastTrickCaption = "Last Trick";
inline constexpr const char* kNoTrickYet = "No trick has been played yet in this hand.";

struct LastTrickForm {
  bool Visible = false;
  uint64_t ShowCount = 0;  // every opening brings the window to the front
  std::string Caption = kLastTrickCaption;
  bool HasTrick = false;
  std::array<int16_t, 4> CardBySeat{};   // picture numbers (card indices), 0 for none
  std::array<std::string, 4> SeatNames;  // as the table shows them
  int16_t Leader = -1;
  int16_t Winner = -1;
  std::string WinnerLine;  // "North won the trick."
  std::string Text;        // the whole trick in words, or kNoTrickYet
};

extern LastTrickForm frmLastTrick;

}  // namespace larkspur
