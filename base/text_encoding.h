#pragma once
// UTF-8 and Windows-1252, the two encodings the game's texts come in: UTF-8 is what it
// writes and hands on; 1252 is what older copies wrote and older help files use. UTF-16 is
// what a data file saved by a Windows editor may come in.

#include <cstdint>
#include <string>
#include <string_view>

namespace larkspur {

inline constexpr char32_t kReplacementChar = 0xFFFD;

// True when `s` is well-formed UTF-8: no overlong forms, no surrogates, nothing past
// U+10FFFF, no sequence cut short.
bool IsValidUtf8(std::string_view s);

// The code points of `s`; each byte that starts no well-formed sequence gives one U+FFFD.
std::u32string DecodeUtf8(std::string_view s);

// Appends `c` as UTF-8 (1 to 4 bytes); surrogates and values past U+10FFFF become U+FFFD.
void AppendUtf8(std::string& out, char32_t c);

// The code point a Windows-1252 byte stands for. The five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) give the C1 control of the same value, as the
// system's own conversion does, so every byte survives a round trip.
char32_t Cp1252CodePoint(uint8_t byte);

// UTF-16 bytes (no byte-order mark) as UTF-8. A surrogate without its partner, and an odd
// last byte, give U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian);

// The text as words: runs of blanks made one and the ends trimmed ("Ace  of  Spades"), as a
// screen reader or a plain-text line wants it.
std::string Spoken(std::string_view text);

}  // namespace larkspur
