#include "rtf/code_page.h"

#include "base/text_encoding.h"

namespace larkspur::rtf {

namespace {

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
  const char32_t c = Cp1252CodePoint(byte);
  // An undefined byte comes out as a C1 control, which is no character a reader could see.
  return c >= 0x80 && c < 0xA0 ? kReplacementChar : c;
}

}  // namespace larkspur::rtf
