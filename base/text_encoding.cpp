/*
 * Turns bytes into code points and back, and tidies blanks in text. ReadSequence is the one strict
 * UTF-8 reader: validation stops at its first refusal, while decoding puts in a replacement
 * character and carries on. AppendUtf8 is the one UTF-8 writer, and the UTF-16 conversion sends
 * each code point through it. No state is kept between calls.
 */
#include "base/text_encoding.h"

#include <array>
#include <cstddef>

namespace larkspur {

namespace {

// Reads the well-formed sequence at s[i] into `c` and moves i past it; false, with i left
// alone, when none starts there.
bool ReadSequence(std::string_view s, size_t& i, char32_t& c) {
  // The caller must ensure i < s.size(); the first byte is read unchecked, and n - i below relies
  // on it too.
  const size_t n = s.size();
  const auto b = static_cast<uint8_t>(s[i]);
  if (b < 0x80) {
    c = b;
    ++i;
    return true;
  }
  size_t len;
  char32_t least;  // anything below is an overlong form
  if ((b & 0xE0) == 0xC0) {
    len = 2;
    c = b & 0x1F;
    least = 0x80;
  } else if ((b & 0xF0) == 0xE0) {
    len = 3;
    c = b & 0x0F;
    least = 0x800;
  } else if ((b & 0xF8) == 0xF0) {
    len = 4;
    c = b & 0x07;
    least = 0x10000;
  } else {
    return false;  // a continuation byte with no lead, or 0xF8..0xFF
  }
  if (n - i < len) return false;
  for (size_t k = 1; k < len; ++k) {
    const auto cb = static_cast<uint8_t>(s[i + k]);
    if ((cb & 0xC0) != 0x80) return false;
    c = (c << 6) | (cb & 0x3F);
  }
  // The bytes C0 80 decode to 0, below the 0x80 a two-byte form must reach, so they are refused.
  // By now `c` has been overwritten, so callers must not use it after false.
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
  i += len;
  return true;
}

}  // namespace

bool IsValidUtf8(std::string_view s) {
  size_t i = 0;
  char32_t c;
  while (i < s.size()) {
    if (!ReadSequence(s, i, c)) return false;
  }
  return true;
}

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    char32_t c;
    if (ReadSequence(s, i, c)) {
      out += c;
    } else {
      out += kReplacementChar;
      // Skipping one byte, not the whole broken sequence, keeps what follows: E2 82 41 gives two
      // replacements and then 'A'.
      ++i;
    }
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacementChar;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // U+00E9 becomes C3 A9: its top bits, 3, go in the lead byte and its low six, 0x29, in the
    // continuation.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

namespace {

// 0x80..0x9F; below and above, 1252 agrees with Latin-1 and so with the code points.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

char32_t Cp1252CodePoint(uint8_t byte) {
  if (byte >= 0x80 && byte < 0xA0) return kCp1252High[byte - 0x80];
  return byte;
}

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  auto unit = [&](size_t i) -> char16_t {
    const auto a = static_cast<uint8_t>(bytes[i]);
    const auto b = static_cast<uint8_t>(bytes[i + 1]);
    return static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
  };
  std::string out;
  out.reserve(bytes.size());
  const size_t units = bytes.size() / 2;
  for (size_t k = 0; k < units; ++k) {
    const char16_t u = unit(2 * k);
    if (u >= 0xD800 && u <= 0xDBFF && k + 1 < units) {
      const char16_t low = unit(2 * (k + 1));
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
        AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (low - 0xDC00));
        // Steps over the low half; without a match it is not skipped, so the next round reads that
        // unit on its own.
        ++k;
        continue;
      }
    }
    AppendUtf8(out, u);  // a lone surrogate becomes U+FFFD there
  }
  if (bytes.size() % 2 != 0) AppendUtf8(out, kReplacementChar);
  return out;
}

std::string Spoken(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == ' ' || c == '\t') {
      // Blanks at the start find `out` empty and are dropped; a tab is stored as a space, so this
      // test also joins mixed runs.
      if (!out.empty() && out.back() != ' ') out.push_back(' ');
    } else {
      out.push_back(c);
    }
  }
  // Runs are already single, so at most one blank is left to remove.
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace larkspur
