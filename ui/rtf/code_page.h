#pragma once
// Single-byte code pages and UTF-8, as far as rich-text files need them.

#include <cstdint>
#include <string>
#include <string_view>

namespace larkspur::rtf {

inline constexpr char32_t kReplacementChar = 0xFFFD;

// The character a byte stands for in `codePage`. Windows-1252 is built in; every other code
// page is read as 1252, which keeps ASCII right and shows accented Latin text as written in
// most Western files. codePage 42 is the Symbol font's private set.
char32_t DecodeByte(uint8_t byte, int codePage);

// Appends code point `c` as UTF-8; surrogates and values past U+10FFFF become U+FFFD.
void AppendUtf8(std::string& out, char32_t c);

// True when `s` is well-formed UTF-8.
bool IsValidUtf8(std::string_view s);

}  // namespace larkspur::rtf
