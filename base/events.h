#pragma once
// What the user did, as the game sees it. The window only queues these; the game dispatches
// them on its own stack from inside its waits (the handler the platform is given).

#include <cstdint>

namespace larkspur {

enum class EventKind : int16_t {
  CardClick,        // index: card image 1..52
  CardMouseMove,    // index: card image 1..52
  BidClick,         // index: bid label 1..13
  Menu,             // index: the command's row in the table of menu commands (app/menu_commands.h)
  DontShowClick,    // the welcome panel's button
  DialogMouseDown,  // index: message dialog caption 0..2
  DialogClick,      // index: message dialog caption 0..2
  HelpClose,        // the help window's "&Close"
  AboutOk,          // the about box's "&OK"
  AboutSysInfo,     // the about box's "&System Info..."
  CloseRequest,     // the user closes the main window (close box or window menu)
  SessionEnd,       // the desktop session is ending: close without asking
  Key,              // index: a key of the game's keyboard play (see game_key)
  MouseUsed,        // the mouse was pressed or moved: the keyboard's mark goes
  LastTrickClose,   // a key or a click on the last trick's window
  TablePress,       // a mouse button pressed on the table while a finished trick is held
  HandReviewKey,    // index: a game_key code pressed in the hand review's window
  HandReviewGoTo,   // index: the step (cards played, 0..52) a click in the review goes to
  HandReviewClose,  // the review's close box or its Close button
};

// The keys the game takes, as a Key event's index: a letter or digit as its lower-case
// character, the others as these codes.
namespace game_key {
inline constexpr int16_t kLeft = 256;
inline constexpr int16_t kRight = 257;
inline constexpr int16_t kUp = 258;
inline constexpr int16_t kDown = 259;
inline constexpr int16_t kHome = 260;
inline constexpr int16_t kEnd = 261;
inline constexpr int16_t kEnter = 262;
inline constexpr int16_t kSpace = 263;
inline constexpr int16_t kTab = 264;
inline constexpr int16_t kBackTab = 265;
inline constexpr int16_t kEscape = 266;
}  // namespace game_key

struct GameEvent {
  EventKind kind = EventKind::CardClick;
  int16_t index = 0;
};

inline GameEvent CardClick(int16_t i) { return {EventKind::CardClick, i}; }
inline GameEvent CardMouseMove(int16_t i) { return {EventKind::CardMouseMove, i}; }
inline GameEvent BidClick(int16_t i) { return {EventKind::BidClick, i}; }
inline GameEvent KeyEvent(int16_t key) { return {EventKind::Key, key}; }
inline GameEvent Simple(EventKind k, int16_t i = 0) { return {k, i}; }

}  // namespace larkspur
