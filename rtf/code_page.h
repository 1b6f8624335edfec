#pragma once
// The single-byte code pages rich-text files are written in.

#include <cstdint>

namespace larkspur::rtf {

// The private sets of the two picture fonts help files use for bullets.
inline constexpr int kSymbolCodePage = 42;
inline constexpr int kWingdingsCodePage = 43;

// The character a byte stands for in `codePage`. Windows-1252 is built in; every other code
// page is read as 1252, which keeps ASCII right and shows accented Latin text as written in
// most Western files. The five bytes 1252 leaves undefined show as U+FFFD. Picture fonts give
// the Unicode character for the pictures used as bullets and U+FFFD for the rest.
char32_t DecodeByte(uint8_t byte, int codePage);

}  // namespace larkspur::rtf
