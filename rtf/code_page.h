#pragma once
// Single-byte code pages and UTF-8, as far as rich-text files need them.

#include <cstdint>
#include <string>
#include <string_view>

namespace larkspur::rtf {

inline constexpr char32_t kReplacementChar = 0xFFFD;

// The private sets of the two picture fonts help files use for bullets.
inline constexpr int kSymbolCodePage = 42;
inline constexpr int kWingdingsCodePage = 43;

// The character a byte stands for in `codePage`. Windows-1252 is built in; every other code
// page is read as 1252, which keeps ASCII right and shows accented Latin text as written in
// most Western files. Picture fonts give the Unicode character for the pictures used as
// bullets and U+FFFD for the rest.
char32_t DecodeByte(uint8_t byte, int codePage);

// Appends code point `c` as UTF-8; surrogates and values past U+10FFFF become U+FFFD.
void AppendUtf8(std::string& out, char32_t c);

// True when `s` is well-formed UTF-8.
bool IsValidUtf8(std::string_view s);

}  // namespace larkspur::rtf
