/*
 * Checks the UTF-8 validator, encoder and decoder, the 1252 byte table and the UTF-16 converter,
 * mostly at the edges where an encoding changes length or a value stops being a character. The row
 * tables spell out the expected bytes, so a mistake shared by the encoder and the validator would
 * still show. The exhaustive test joins the two: it feeds the encoder's output to the validator,
 * then counts what the validator accepts. Rows that hold a NUL use the s suffix, because a plain
 * literal turned into a string ends at its first NUL.
 */
#include "base/text_encoding.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

namespace larkspur {
namespace {

using namespace std::string_literals;

TEST(TextEncodingTest, AcceptsOnlyWellFormedUtf8) {
  struct Row {
    const char* name;
    std::string bytes;
    bool valid;
  };
  // Limits have a row on each side: F4 8F BF BF passes and F4 90 80 80 fails. One literal below is
  // split in two because b is a hex digit and would otherwise be read as part of the escape before
  // it.
  const Row rows[] = {
      {"empty", "", true},
      {"ASCII with a NUL", "a\0b"s, true},
      {"U+0080, first of two bytes", "\xC2\x80", true},
      {"U+07FF, last of two bytes", "\xDF\xBF", true},
      {"U+0800, first of three bytes", "\xE0\xA0\x80", true},
      {"U+D7FF, just below the surrogates", "\xED\x9F\xBF", true},
      {"U+E000, just above the surrogates", "\xEE\x80\x80", true},
      {"U+FFFF, last of three bytes", "\xEF\xBF\xBF", true},
      {"U+10000, first of four bytes", "\xF0\x90\x80\x80", true},
      {"U+10FFFF, the last code point", "\xF4\x8F\xBF\xBF", true},
      {"mixed lengths", "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x82\xA1z", true},

      {"overlong NUL in two bytes", "\xC0\x80", false},
      {"overlong U+007F in two bytes", "\xC1\xBF", false},
      {"overlong U+07FF in three bytes", "\xE0\x9F\xBF", false},
      {"overlong slash in three bytes", "\xE0\x80\xAF", false},
      {"overlong U+FFFF in four bytes", "\xF0\x8F\xBF\xBF", false},
      {"overlong NUL in four bytes", "\xF0\x80\x80\x80", false},
      {"surrogate U+D800", "\xED\xA0\x80", false},
      {"surrogate U+DFFF", "\xED\xBF\xBF", false},
      {"surrogate pair written as two characters", "\xED\xA0\xBD\xED\xB8\x80", false},
      {"U+110000", "\xF4\x90\x80\x80", false},
      {"lead byte F5", "\xF5\x80\x80\x80", false},
      {"five-byte form", "\xF8\x88\x80\x80\x80", false},
      {"byte FF", "\xFF", false},
      {"two bytes cut short at the end", "ab\xC3", false},
      {"three bytes cut short at the end", "\xE2\x82", false},
      {"four bytes cut short at the end", "\xF0\x9F\x82", false},
      {"cut short by ASCII", "\xE2\x82z", false},
      {"cut short by a new lead byte", "\xC3\xC3\xA9", false},
      {"lone continuation byte", "\x80", false},
      {"stray continuation inside ASCII",
       "a\xBF"
       "b",
       false},
      {"one continuation byte too many", "\xC3\xA9\xA9", false},
      {"8-bit e acute", "Jos\xE9", false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(IsValidUtf8(r.bytes), r.valid);
  }
}

// Every code point's encoding is accepted, and among all lead bytes followed by continuation
// bytes nothing else is: no overlong form, surrogate or value past the end slips through.
TEST(TextEncodingTest, AcceptsExactlyTheEncodingsOfCodePoints) {
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    // The encoder turns a surrogate into U+FFFD, which is valid, so testing these would prove
    // nothing.
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    std::string s;
    AppendUtf8(s, c);
    // ASSERT stops at the first refused code point; EXPECT could print a million failures.
    ASSERT_TRUE(IsValidUtf8(s)) << std::hex << "U+" << static_cast<uint32_t>(c);
  }
  struct Length {
    int bytes;
    unsigned firstLead, lastLead;
    long codePoints;  // how many code points take this many bytes
  };
  // The lead ranges are wider than what is valid, so the counts come out right only if the bad
  // leads are refused. C0 and C1 give nothing but overlong forms: the other 30 leads times 64
  // tails make 1920, which is 0x800 - 0x80, where all 32 would make 2048.
  const Length lengths[] = {
      {2, 0xC0, 0xDF, 0x800 - 0x80},
      {3, 0xE0, 0xEF, 0x10000 - 0x800 - 0x800},  // without the surrogates
      {4, 0xF0, 0xF7, 0x110000 - 0x10000},
  };
  for (const Length& l : lengths) {
    SCOPED_TRACE(l.bytes);
    long accepted = 0;
    // A continuation byte carries six bits, so three bytes have 1 << 12 = 4096 tails.
    const long tails = 1L << (6 * (l.bytes - 1));
    std::string s(static_cast<size_t>(l.bytes), '\0');
    for (unsigned lead = l.firstLead; lead <= l.lastLead; ++lead) {
      for (long tail = 0; tail < tails; ++tail) {
        s[0] = static_cast<char>(lead);
        // Spreads the tail over the continuation bytes, highest six bits first. With three bytes,
        // tail 0xAC gives 2 and then 0x2C, stored as 0x82 and 0xAC; after lead E2 that is the euro
        // sign.
        for (int k = 1; k < l.bytes; ++k)
          s[k] = static_cast<char>(0x80 | ((tail >> (6 * (l.bytes - 1 - k))) & 0x3F));
        if (IsValidUtf8(s)) ++accepted;
      }
    }
    // The count is enough: the first loop showed that each valid encoding is accepted, so an equal
    // number leaves no room for a wrong one.
    EXPECT_EQ(accepted, l.codePoints);
  }
}

TEST(TextEncodingTest, EncodesAtEachLengthAndReplacesWhatIsNoCharacter) {
  struct Row {
    const char* name;
    char32_t c;
    std::string bytes;
  };
  const Row rows[] = {
      {"NUL", 0x0, "\0"s},
      {"U+007F, last of one byte", 0x7F, "\x7F"},
      {"U+0080, first of two bytes", 0x80, "\xC2\x80"},
      {"U+07FF, last of two bytes", 0x7FF, "\xDF\xBF"},
      {"U+0800, first of three bytes", 0x800, "\xE0\xA0\x80"},
      {"euro sign", 0x20AC, "\xE2\x82\xAC"},
      {"U+D7FF, just below the surrogates", 0xD7FF, "\xED\x9F\xBF"},
      {"U+FFFF, last of three bytes", 0xFFFF, "\xEF\xBF\xBF"},
      {"U+10000, first of four bytes", 0x10000, "\xF0\x90\x80\x80"},
      {"U+10FFFF, the last code point", 0x10FFFF, "\xF4\x8F\xBF\xBF"},
      {"surrogate U+D800 replaced", 0xD800, "\xEF\xBF\xBD"},
      {"surrogate U+DFFF replaced", 0xDFFF, "\xEF\xBF\xBD"},
      {"U+110000 replaced", 0x110000, "\xEF\xBF\xBD"},
      {"largest value replaced", 0xFFFFFFFF, "\xEF\xBF\xBD"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Starting from a non-empty string shows that the encoder appends and keeps the text already
    // there.
    std::string out = "x";
    AppendUtf8(out, r.c);
    EXPECT_EQ(out, "x" + r.bytes);
  }
}

TEST(TextEncodingTest, Cp1252Table) {
  struct Row {
    uint8_t byte;
    char32_t c;
  };
  const Row rows[] = {
      {0x00, 0x0000}, {0x41, 0x0041}, {0x7F, 0x007F}, {0x80, 0x20AC},  // euro sign
      {0x81, 0x0081}, {0x8D, 0x008D},  // the five undefined bytes: the C1 control of that value
      {0x8F, 0x008F}, {0x90, 0x0090}, {0x9D, 0x009D}, {0x8A, 0x0160},  // S caron
      {0x93, 0x201C}, {0x94, 0x201D},                                  // curly double quotes
      {0x9F, 0x0178},                                                  // Y diaeresis, the last of the 1252 block
      {0xA0, 0x00A0},                                                  // from here on Latin-1
      {0xE9, 0x00E9}, {0xFF, 0x00FF},
  };
  for (const Row& r : rows) {
    // The cast to int makes the byte print as a number, not as a character.
    SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << static_cast<int>(r.byte));
    EXPECT_EQ(static_cast<uint32_t>(Cp1252CodePoint(r.byte)), static_cast<uint32_t>(r.c));
  }
  // No two bytes share a character, so text read as 1252 can be written back byte for byte.
  std::set<char32_t> seen;
  // The counter is an int because a uint8_t would go from 255 back to 0 and the loop would not
  // end.
  for (int b = 0; b < 256; ++b) seen.insert(Cp1252CodePoint(static_cast<uint8_t>(b)));
  EXPECT_EQ(seen.size(), 256u);
}

// Replacement goes byte by byte: the two bytes left of a cut euro sign give two U+FFFD. Reading
// then resumes at the very next byte, so in the last row E2 is replaced alone and C3 still starts
// a whole character.
TEST(TextEncodingTest, DecodesUtf8AndReplacesEachStrayByte) {
  struct Row {
    const char* name;
    std::string bytes;
    std::u32string chars;
  };
  const Row rows[] = {
      {"empty", "", U""},
      {"every length", "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x82\xA1", U"A\u00E9\u20AC\U0001F0A1"},
      {"NUL kept", "a\0b"s, U"a\0b"s},
      {"lone continuation", "a\x80z", U"a\uFFFDz"},
      {"cut short at the end: one replacement a byte", "ab\xE2\x82", U"ab\uFFFD\uFFFD"},
      {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
      {"surrogate", "\xED\xA0\x80!", U"\uFFFD\uFFFD\uFFFD!"},
      {"good character after a cut one", "\xE2\xC3\xA9", U"\uFFFD\u00E9"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(DecodeUtf8(r.bytes), r.chars);
  }
}

TEST(TextEncodingTest, Utf16InEitherByteOrder) {
  struct Row {
    const char* name;
    std::string bytes;
    bool bigEndian;
    std::string utf8;
  };
  // The pair D83D DE00 stands for 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, hence F0 9F 98 80. A
  // half without its partner, or a single byte left at the end, becomes one U+FFFD, and the unit
  // after a lone high half is still read for itself.
  const Row rows[] = {
      {"ASCII, little-endian", "J\0o\0"s, false, "Jo"},
      {"ASCII, big-endian", "\0J\0o"s, true, "Jo"},
      {"Latin and CJK", "\xE9\0\x22\x6F"s, false, "\xC3\xA9\xE6\xBC\xA2"},
      {"surrogate pair", "\x3D\xD8\x00\xDE"s, false, "\xF0\x9F\x98\x80"},
      {"surrogate pair, big-endian", "\xD8\x3D\xDE\x00"s, true, "\xF0\x9F\x98\x80"},
      {"high surrogate alone at the end", "A\0\x3D\xD8"s, false, "A\xEF\xBF\xBD"},
      {"high surrogate before a letter",
       "\x3D\xD8"
       "B\0"s,
       false,
       "\xEF\xBF\xBD"
       "B"},
      {"low surrogate alone", "\x00\xDE"s, false, "\xEF\xBF\xBD"},
      {"odd last byte", "A\0B"s, false, "A\xEF\xBF\xBD"},
      {"NUL kept", "\0\0"s, false, "\0"s},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(Utf16ToUtf8(r.bytes, r.bigEndian), r.utf8);
  }
}

}  // namespace
}  // namespace larkspur
