#pragma once
// What a player's name may hold: what the name prompt takes, and what is read from Names2.dat.

#include <cstddef>
#include <string>
#include <string_view>

namespace larkspur {

// Characters in a name. Thirty letters already take the East seat's label to the window's
// edge; a longer name would only be cut off on the table.
inline constexpr size_t kMaxNameLength = 30;

// `text` as a name: its control characters and line breaks dropped, each straight double quote
// turned into a typographic one (opening at the start, after a blank, a control character or
// an opening bracket or quote; closing elsewhere), cut to kMaxNameLength characters. Bytes that
// are not UTF-8 become U+FFFD.
std::string TidyName(std::string_view text);

// A name as Names2.dat holds it: its control characters and line breaks dropped, cut to
// kMaxNameLength characters. Quotes stay as stored, so an old file reads as it did, except a
// straight quote that would end the field when the name is written back (one before a comma),
// which becomes a closing quote. Whatever this returns, written to the file, reads back the same.
std::string NameFromFile(std::string_view text);

}  // namespace larkspur
