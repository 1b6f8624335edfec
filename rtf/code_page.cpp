#include "rtf/code_page.h"

namespace larkspur::rtf {

namespace {

// 0x80..0x9F of Windows-1252; 0 marks the five bytes the code page leaves undefined.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char32_t DecodeSymbol(uint8_t b) {
  // Only what help files use the Symbol font for: bullets, arrows and a few signs.
  switch (b) {
    case 0xB7: return 0x2022;  // bullet
    case 0xA7: return 0x2663;  // club
    case 0xA8: return 0x2666;  // diamond
    case 0xA9: return 0x2665;  // heart
    case 0xAA: return 0x2660;  // spade
    case 0xAE: return 0x2192;  // right arrow
    case 0xB0: return 0x00B0;
    case 0xB1: return 0x00B1;
    case 0xB4: return 0x00D7;
    case 0xD7: return 0x22C5;
    default: return b < 0x80 ? char32_t{b} : kReplacementChar;
  }
}

char32_t DecodeWingdings(uint8_t b) {
  // Every Wingdings byte is a picture; these are the ones lists use as bullets.
  switch (b) {
    case 0x6C: return 0x25CF;  // black circle
    case 0x6E: return 0x25A0;  // black square
    case 0x71: return 0x2751;  // shadowed square
    case 0x76: return 0x2756;  // diamond of four
    case 0x9F: return 0x2022;  // bullet
    case 0xA7: return 0x25AA;  // small black square
    case 0xD8: return 0x27A2;  // arrowhead
    case 0xFC: return 0x2713;  // check mark
    default: return b == ' ' ? char32_t{b} : kReplacementChar;
  }
}

}  // namespace

char32_t DecodeByte(uint8_t byte, int codePage) {
  if (codePage == kSymbolCodePage) return DecodeSymbol(byte);
  if (codePage == kWingdingsCodePage) return DecodeWingdings(byte);
  if (byte >= 0x80 && byte < 0xA0) {
    const char16_t c = kCp1252High[byte - 0x80];
    return c ? char32_t{c} : kReplacementChar;
  }
  return byte;  // ASCII and Latin-1 coincide with 1252 here
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacementChar;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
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

bool IsValidUtf8(std::string_view s) {
  size_t i = 0;
  const size_t n = s.size();
  while (i < n) {
    const auto b = static_cast<uint8_t>(s[i]);
    size_t len;
    char32_t c;
    if (b < 0x80) {
      ++i;
      continue;
    } else if ((b & 0xE0) == 0xC0) {
      len = 2;
      c = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      len = 3;
      c = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      len = 4;
      c = b & 0x07;
    } else {
      return false;
    }
    if (i + len > n) return false;
    for (size_t k = 1; k < len; ++k) {
      const auto cb = static_cast<uint8_t>(s[i + k]);
      if ((cb & 0xC0) != 0x80) return false;
      c = (c << 6) | (cb & 0x3F);
    }
    // overlong forms, surrogates and values past the last plane are not UTF-8
    if ((len == 2 && c < 0x80) || (len == 3 && c < 0x800) || (len == 4 && c < 0x10000) ||
        c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
      return false;
    i += len;
  }
  return true;
}

}  // namespace larkspur::rtf
