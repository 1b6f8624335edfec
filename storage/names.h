#pragma once
// What a player's name may hold, whether it comes from the name prompt or from Names2.dat.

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

}  // namespace larkspur
