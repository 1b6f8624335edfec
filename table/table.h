#pragma once
// The table's per-hand reset, the timed information line, and the game's two waits.

#include <cstdint>
#include <string>
#include <string_view>

namespace larkspur {

// Empties the table and the per-hand counters before a deal.
void ClearTable();
// Shows text in the information line for ms milliseconds (leaves PauseTime at ms).
void FlashInfo(std::string_view text, int16_t ms);
// The same for text followed by more.
void FlashInfo(std::string_view text, std::string_view more, int16_t ms);
// Starts "Card.wav" and waits PauseTime.
void PlayCardSound();
// Waits PauseTime milliseconds while window events are handled.
void Pause();

// Full name of a sound or data file in the program's folder, e.g. AppFile("Card.wav").
std::string AppFile(const std::string& name);
// Starts a sound from the program's folder without waiting.
void PlayAppSound(std::string_view name);

}  // namespace larkspur
