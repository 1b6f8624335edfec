/*
 * Pins down the one-line record format from both sides. RecordWriter builds a line by chained
 * calls, one per field, and Line returns it; ParseRecord takes the bytes and a layout of field
 * kinds, and gives one FieldValue per kind or throws a GameError. The layout, not the text,
 * decides how a field is read, so writer and reader must agree on the order of kinds. The tests go
 * from exact output through accepted and refused input to the round trip, and end with
 * DecodeDataText, which turns raw bytes into UTF-8.
 */
#include "storage/record.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/errors.h"
#include "base/text_encoding.h"

namespace larkspur {
namespace {

using namespace std::string_literals;

// Short names that let the layouts below be read like records: kSave is two numbers and a flag, as
// in 120,85,#TRUE#.
constexpr FieldKind N = FieldKind::Number;
constexpr FieldKind F = FieldKind::Flag;
constexpr FieldKind T = FieldKind::Text;
const std::vector<FieldKind> kSave = {N, N, F};
const std::vector<FieldKind> kNames = {T, T, T, T};
const std::vector<FieldKind> kPoints = {N, N};
const std::vector<FieldKind> kWelcome = {F};

// An expected number carries empty text and an expected name carries 0, since the tests compare
// both members. Flags are expected as numbers too: Num(-1) for yes and Num(0) for no.
FieldValue Num(int16_t n) { return {n, {}}; }
FieldValue Txt(std::string s) { return {0, std::move(s)}; }

// `s` as a Windows editor saves "Unicode" text: UTF-16 behind a byte-order mark.
std::string Utf16File(std::u16string_view s, bool bigEndian) {
  // Each 16-bit unit is written by itself, so a character beyond U+FFFF such as U+1D11E goes out
  // as its two surrogates, D834 and DD1E; in little-endian that is 34 D8 1E DD.
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t u : s) {
    const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
    out += bigEndian ? hi : lo;
    out += bigEndian ? lo : hi;
  }
  return out;
}

TEST(RecordWriterTest, WritesTheExactLine) {
  struct Row {
    const char* name;
    RecordWriter record;
    std::string bytes;
  };
  // Text is put between quotes with nothing escaped or doubled inside, so Jo "Bo" keeps its inner
  // quotes and a line break stays raw; the reader has to tell an inner quote from the closing one.
  // Flag treats 1 like kYes and writes #TRUE# for both.
  const Row rows[] = {
      {"saved game", RecordWriter().Number(120).Number(85).Flag(kYes), "120,85,#TRUE#\r\n"},
      {"negative score", RecordWriter().Number(-40).Number(130).Flag(kYes), "-40,130,#TRUE#\r\n"},
      {"finished game", RecordWriter().Number(0).Number(0).Flag(kNo), "0,0,#FALSE#\r\n"},
      {"any non-zero flag is yes", RecordWriter().Flag(1), "#TRUE#\r\n"},
      {"16-bit extremes", RecordWriter().Number(-32768).Number(32767), "-32768,32767\r\n"},
      {"names", RecordWriter().Text("Player").Text("West Bot").Text("North Bot").Text("East Bot"),
       "\"Player\",\"West Bot\",\"North Bot\",\"East Bot\"\r\n"},
      {"empty name", RecordWriter().Text("").Text("West Bot"), "\"\",\"West Bot\"\r\n"},
      {"quote and line break unchanged", RecordWriter().Text("Jo \"Bo\"\r\nX"), "\"Jo \"Bo\"\r\nX\"\r\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(r.record.Line(), r.bytes);
  }
}

struct ReadRow {
  const char* name;
  const std::vector<FieldKind>* layout;
  std::string bytes;
  std::vector<FieldValue> values;
};

TEST(RecordReaderTest, AcceptedForms) {
  // A quote closes a name only when a comma, a line end or the end of the bytes follows, with
  // blanks allowed between. In "Jo "Bo" Smith" the quote before Bo is followed by a letter and the
  // one after it by a blank and a letter, so both belong to the name. If no closing quote is
  // found, the name stops at the line end instead. Outside quotes a comma followed by a line end
  // separates fields once, and what comes after the layout's last field is ignored.
  const ReadRow rows[] = {
      {"as written", &kSave, "120,85,#TRUE#\r\n", {Num(120), Num(85), Num(-1)}},
      {"no final line end", &kSave, "120,85,#TRUE#", {Num(120), Num(85), Num(-1)}},
      {"fields on separate lines", &kSave, "120\r\n85\r\n#FALSE#\r\n", {Num(120), Num(85), Num(0)}},
      {"bare LF line ends", &kSave, "120\n85\n#TRUE#\n", {Num(120), Num(85), Num(-1)}},
      {"blanks before fields", &kSave, "  120, \t85,   #TRUE#\r\n", {Num(120), Num(85), Num(-1)}},
      {"blanks after fields", &kSave, "120 ,85\t,#TRUE# \r\n", {Num(120), Num(85), Num(-1)}},
      {"blank lines first", &kSave, "\r\n \r\n120,85,#TRUE#", {Num(120), Num(85), Num(-1)}},
      {"comma at line end", &kSave, "120,\r\n85,\r\n#TRUE#", {Num(120), Num(85), Num(-1)}},
      {"byte order mark", &kSave, "\xEF\xBB\xBF-40,130,#TRUE#\r\n", {Num(-40), Num(130), Num(-1)}},
      {"flag in lower case", &kSave, "0,0,#false#", {Num(0), Num(0), Num(0)}},
      {"flag as a word", &kSave, "0,0,True", {Num(0), Num(0), Num(-1)}},
      {"flag as a word in capitals", &kSave, "0,0,FALSE", {Num(0), Num(0), Num(0)}},
      {"flag as -1", &kSave, "0,0,-1", {Num(0), Num(0), Num(-1)}},
      {"flag as 0", &kSave, "5,6,0", {Num(5), Num(6), Num(0)}},
      {"plus sign and leading zeros", &kSave, "+5,007,#TRUE#", {Num(5), Num(7), Num(-1)}},
      {"minus zero", &kSave, " -0,0,#FALSE#", {Num(0), Num(0), Num(0)}},
      {"16-bit extremes", &kSave, "-32768,32767,#TRUE#", {Num(-32768), Num(32767), Num(-1)}},
      {"quoted number", &kSave, "\"12\",3,#TRUE#", {Num(12), Num(3), Num(-1)}},
      {"extra fields ignored", &kSave, "1,2,#TRUE#,junk,\"x\r\nmore", {Num(1), Num(2), Num(-1)}},
      {"points", &kPoints, "3,5\r\n", {Num(3), Num(5)}},
      {"welcome", &kWelcome, "#TRUE#\r\n", {Num(-1)}},
      {"names as written",
       &kNames,
       "\"Player\",\"West Bot\",\"North Bot\",\"East Bot\"\r\n",
       {Txt("Player"), Txt("West Bot"), Txt("North Bot"), Txt("East Bot")}},
      {"cancelled name", &kNames, "\"\",\"W\",\"N\",\"E\"\r\n", {Txt(""), Txt("W"), Txt("N"), Txt("E")}},
      {"comma in a name",
       &kNames,
       "\"Smith, Jo\",\"W\",\"N\",\"E\"\r\n",
       {Txt("Smith, Jo"), Txt("W"), Txt("N"), Txt("E")}},
      {"names on separate lines",
       &kNames,
       "\"A\"\r\n\"B\"\r\n\"C\"\r\n\"D\"\r\n",
       {Txt("A"), Txt("B"), Txt("C"), Txt("D")}},
      {"unquoted names end at comma or line end",
       &kNames,
       "Jo Smith ,West Bot\r\nN,E",
       {Txt("Jo Smith "), Txt("West Bot"), Txt("N"), Txt("E")}},
      {"blanks after the closing quote",
       &kNames,
       "\"A\" ,\"B\"\t,\"C\"  \r\n\"D\" ",
       {Txt("A"), Txt("B"), Txt("C"), Txt("D")}},
      {"blanks inside quotes kept",
       &kNames,
       "\"  A \",\"B\",\"C\",\"D\"",
       {Txt("  A "), Txt("B"), Txt("C"), Txt("D")}},
      {"quotes inside a name",
       &kNames,
       "\"Jo \"Bo\" Smith\",\"W\",\"N\",\"E\"\r\n",
       {Txt("Jo \"Bo\" Smith"), Txt("W"), Txt("N"), Txt("E")}},
      {"quote first in a name", &kNames, "\"\"Jo\",\"W\",\"N\",\"E\"", {Txt("\"Jo"), Txt("W"), Txt("N"), Txt("E")}},
      {"quote last in a name", &kNames, "\"Jo\"\",\"W\",\"N\",\"E\"", {Txt("Jo\""), Txt("W"), Txt("N"), Txt("E")}},
      {"line break inside a name",
       &kNames,
       "\"A\r\nB\",\"W\",\"N\",\"E\"\r\n",
       {Txt("A\r\nB"), Txt("W"), Txt("N"), Txt("E")}},
      {"unclosed quote runs to the line end",
       &kNames,
       "\"Jo Smith\r\nW,N,E\r\n",
       {Txt("Jo Smith"), Txt("W"), Txt("N"), Txt("E")}},
      {"8-bit code page name",
       &kNames,
       "\"Jos\xE9\",\"W\",\"N\",\"E\"\r\n",
       {Txt("Jos\xC3\xA9"), Txt("W"), Txt("N"), Txt("E")}},
      {"8-bit euro and curly quotes",
       &kNames,
       "\"\x80\",\"\x93"
       "Bo\x94\",\"\x81\",\"E\"",
       {Txt("\xE2\x82\xAC"),
        Txt("\xE2\x80\x9C"
            "Bo\xE2\x80\x9D"),
        Txt("\xC2\x81"), Txt("E")}},
      {"UTF-8 kept as it is",
       &kNames,
       "\"Jos\xC3\xA9\",\"\xE2\x82\xAC\",\"N\",\"E\"",
       {Txt("Jos\xC3\xA9"), Txt("\xE2\x82\xAC"), Txt("N"), Txt("E")}},
      // One stray byte means the file was not written as UTF-8: all of it is read as 8-bit.
      {"one 8-bit byte decides for the whole file",
       &kNames,
       "\"Jos\xC3\xA9\",\"\xE9\",\"N\",\"E\"",
       {Txt("Jos\xC3\x83\xC2\xA9"), Txt("\xC3\xA9"), Txt("N"), Txt("E")}},
      {"NUL byte inside a name",
       &kNames,
       "\"A\0B\",\"W\",\"N\",\"E\""s,
       {Txt("A\0B"s), Txt("W"), Txt("N"), Txt("E")}},
      {"UTF-16 little-endian",
       &kNames,
       Utf16File(u"\"Jos\u00E9\",\"\u6F22\",\"\U0001D11E\",\"E\"\r\n", false),
       {Txt("Jos\xC3\xA9"), Txt("\xE6\xBC\xA2"), Txt("\xF0\x9D\x84\x9E"), Txt("E")}},
      {"UTF-16 big-endian",
       &kNames,
       Utf16File(u"\"Jos\u00E9\",\"W\",\"N\",\"E\"\r\n", true),
       {Txt("Jos\xC3\xA9"), Txt("W"), Txt("N"), Txt("E")}},
      {"UTF-16 numbers and flags", &kSave, Utf16File(u"-40,130,#TRUE#\r\n", false), {Num(-40), Num(130), Num(-1)}},
  };
  // ParseRecord hands on NUL and control characters as they are, as the rows with A\0B and \x81
  // show. Dropping them from names is left to ReadNames.
  for (const ReadRow& r : rows) {
    SCOPED_TRACE(r.name);
    std::vector<FieldValue> got;
    ASSERT_NO_THROW(got = ParseRecord(r.bytes, *r.layout, "Test.dat"));
    ASSERT_EQ(got.size(), r.values.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].number, r.values[i].number) << "field " << i + 1;
      EXPECT_EQ(got[i].text, r.values[i].text) << "field " << i + 1;
    }
  }
}

TEST(RecordReaderTest, BadInputIsAClearError) {
  struct Row {
    const char* name;
    const std::vector<FieldKind>* layout;
    std::string bytes;
    int16_t number;
    // Holds only a part of the message, so that a row can pin down what matters to it: the count
    // of fields found, the field number counted from 1, or the offending text.
    const char* inDescription;
  };
  // An empty field counts when a comma follows it, so ,0,#FALSE# fails on field 1, but a comma at
  // the end of the file starts no new field, and 120,85, ends after 2. In "Bo",x","W" the quote
  // after Bo is followed by a comma, so Bo, x" and W make three names. Input quoted in a message
  // shows NUL as a question mark and is shortened when long. The last row would parse as 1 and 2
  // but for its size, 3 + 65536 = 65539 bytes.
  const Row rows[] = {
      {"empty", &kSave, "", err::kInputPastEnd, "ends after 0 of its 3 fields"},
      {"only blanks and line ends", &kSave, "  \r\n \r\n\t", err::kInputPastEnd, "ends after 0 of its 3"},
      {"byte order mark only", &kWelcome, "\xEF\xBB\xBF\r\n", err::kInputPastEnd, "ends after 0 of its 1"},
      {"too short", &kSave, "120,85\r\n", err::kInputPastEnd, "ends after 2 of its 3 fields"},
      {"too short, comma at the end", &kSave, "120,85,\r\n", err::kInputPastEnd, "ends after 2"},
      {"three names", &kNames, "\"A\",\"B\",\"C\"\r\n", err::kInputPastEnd, "ends after 3 of its 4"},
      {"quote before a comma splits a name", &kNames, "\"Bo\",x\",\"W\"\r\n", err::kInputPastEnd, "ends after 3"},
      {"letters", &kSave, "abc,85,#TRUE#", err::kTypeMismatch, "field 1 of Test.dat is not a number: \"abc\""},
      {"exponent", &kSave, "1e3,0,#FALSE#", err::kTypeMismatch, "field 1"},
      {"trailing letters", &kSave, "0,12abc,#FALSE#", err::kTypeMismatch, "field 2"},
      {"decimal point", &kPoints, "3.5,0", err::kTypeMismatch, "field 1"},
      {"sign alone", &kPoints, "-,0", err::kTypeMismatch, "field 1"},
      {"blank inside a number", &kPoints, "1 2,0", err::kTypeMismatch, "field 1"},
      {"empty number field", &kSave, ",0,#FALSE#", err::kTypeMismatch, "field 1"},
      {"empty quoted number", &kPoints, "\"\",0", err::kTypeMismatch, "field 1"},
      {"NUL after a number", &kPoints, "1\0,2"s, err::kTypeMismatch, "\"1?\""},
      {"not a flag", &kSave, "0,0,#YES#", err::kTypeMismatch, "field 3 of Test.dat is not #TRUE# or #FALSE#"},
      {"flag as 1", &kSave, "0,0,1", err::kTypeMismatch, "field 3"},
      {"blank inside a flag", &kWelcome, "# TRUE#", err::kTypeMismatch, "field 1"},
      {"flag with hashes missing", &kWelcome, "#TRUE", err::kTypeMismatch, "field 1"},
      {"above 16 bits", &kSave, "32768,0,#FALSE#", err::kOverflow,
       "field 1 of Test.dat is outside -32768 to 32767"},
      {"below 16 bits", &kSave, "0,-32769,#FALSE#", err::kOverflow, "field 2"},
      {"many digits", &kPoints, "99999999999999999999999999,0", err::kOverflow, "\"999999999999999999999999...\""},
      {"too large for a data file", &kPoints, "1,2" + std::string(kMaxDataFileSize, ' '), err::kPathFileAccess,
       "Test.dat is larger than 65536 bytes"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    try {
      ParseRecord(r.bytes, *r.layout, "Test.dat");
      ADD_FAILURE() << "no error";
    } catch (const GameError& e) {
      EXPECT_EQ(e.Number(), r.number) << e.Description();
      EXPECT_NE(std::string(e.Description()).find("Test.dat"), std::string::npos) << e.Description();
      EXPECT_NE(std::string(e.Description()).find(r.inDescription), std::string::npos) << e.Description();
    }
  }
}

TEST(RecordReaderTest, ReadsBackWhatTheWriterWrites) {
  // None of these names has a quote directly before a comma, which the reader would take for the
  // end of the name. #TRUE# and 12 stay text because the layout says so, and a lone quote is
  // written as three in a row, of which the last, before the comma, closes.
  const std::vector<std::string> names = {
      "", "Smith, Jo", "Jo \"Bo\" Smith", "A\r\nB", "Jos\xC3\xA9", "  pad  ", "#TRUE#", "12", "\"", "a\"b\"c"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::string line = RecordWriter().Text(name).Text("West Bot").Text(name).Text("East Bot").Line();
    const auto v = ParseRecord(line, kNames, "Names2.dat");
    EXPECT_EQ(v[0].text, name);
    EXPECT_EQ(v[1].text, "West Bot");
    EXPECT_EQ(v[2].text, name);
    EXPECT_EQ(v[3].text, "East Bot");
  }
  for (int n : {-32768, -1, 0, 1, 300, 32767}) {
    const auto v16 = static_cast<int16_t>(n);
    // Odd numbers write a yes: -1 % 2 is -1 in C++, which is not zero and so counts just like 1.
    const auto v = ParseRecord(RecordWriter().Number(v16).Number(v16).Flag(n % 2 ? kYes : kNo).Line(), kSave, "x");
    EXPECT_EQ(v[0].number, n);
    EXPECT_EQ(v[1].number, n);
    EXPECT_EQ(v[2].number, n % 2 ? kYes : kNo);
  }
}

// Whatever the bytes, the reader hands on UTF-8: valid UTF-8 as it is, anything else read
// as the old 8-bit code page.
TEST(RecordReaderTest, DecodedTextIsAlwaysUtf8) {
  struct Row {
    const char* name;
    std::string bytes;
    bool keptAsItIs;
  };
  // Bytes that merely look like UTF-8 must be refused as well: C0 AF is a two-byte form of a
  // slash, which fits in one byte, ED A0 80 encodes a surrogate, and F4 90 80 80 would be
  // U+110000. In the last row the literal is split because A is a hex digit, and the s suffix
  // keeps its 00 byte.
  const Row rows[] = {
      {"ASCII", "abc", true},
      {"two-byte", "\xC3\xA9", true},
      {"three-byte", "\xE2\x82\xAC", true},
      {"four-byte", "\xF0\x9F\x82\xA1", true},
      {"lone continuation", "\x80", false},
      {"8-bit e acute", "Jos\xE9", false},
      {"cut short", "\xE2\x82", false},
      {"overlong slash", "\xC0\xAF", false},
      {"overlong three-byte", "\xE0\x80\xAF", false},
      {"surrogate", "\xED\xA0\x80", false},
      {"past U+10FFFF", "\xF4\x90\x80\x80", false},
      {"undefined 8-bit bytes", "\x81\x8D\x8F\x90\x9D", false},
      {"UTF-16 mark, then a lone surrogate and an odd byte",
       "\xFF\xFE\x00\xD8"
       "A"s,
       false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::string text = DecodeDataText(r.bytes);
    EXPECT_TRUE(IsValidUtf8(text));
    // Checks both directions: text that is already UTF-8 must come back unchanged, and 8-bit text
    // must change, because each byte from 80 up becomes at least two.
    EXPECT_EQ(text == r.bytes, r.keptAsItIs);
  }
}

}  // namespace
}  // namespace larkspur
