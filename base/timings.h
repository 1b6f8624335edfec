#pragma once
// Every pause the game makes, in one place (milliseconds), and the pace the player takes them at.

#include <cstdint>

namespace larkspur::timing {
inline constexpr int16_t kNormalPause = 150;  // the standard pause between steps
inline constexpr int16_t kDealStep = 25;      // each of the two waits per card dealt
inline constexpr int16_t kFlash = 500;        // a message flashed in the information line
inline constexpr int16_t kSweepStep = 500;    // each of the two steps of a trick's sweep
inline constexpr int16_t kAfterBid = 2500;    // after each bid

// Normal is the game's own timings, untouched. Relaxed keeps them and holds each finished trick
// on the table until the player goes on; Fast shortens every pause.
enum class Pace : uint8_t { Relaxed, Normal, Fast };
inline Pace pace = Pace::Normal;

// Fast takes each pause at two fifths of its length, but never under a frame (60 Hz): a
// dealt card is still drawn at both places of its way, so the deal reads as before, quicker.
inline constexpr int kFastFifths = 2;
inline constexpr int16_t kFrame = 17;

// How long a pause of `ms` lasts at the pace chosen (0 or less: no wait, at every pace).
constexpr int16_t Paced(int16_t ms, Pace at) {
  if (at != Pace::Fast || ms <= kFrame) return ms;
  const int shorter = ms * kFastFifths / 5;
  return static_cast<int16_t>(shorter < kFrame ? kFrame : shorter);
}
inline int16_t Paced(int16_t ms) { return Paced(ms, pace); }

// What the game has just waited for a robot's thinking (ms), beyond the pauses it thought in:
// taken off the pauses of the card that follows, each kept to a frame at least, so that the
// thinking makes the pace no slower than chosen unless it outlasts them.
inline int64_t thinkingWaited = 0;

// At the relaxed pace: set while a finished trick waits on the table for a key or a click.
inline bool trickHeld = false;
}  // namespace larkspur::timing
