/*
 * Feeds short RTF strings to ReadRtf and checks the Document it returns: paragraphs, the runs of
 * text in them, and the formats both carry. The plain tests look at formatting and limits, mostly
 * finding a run by its text. Three parameterised suites compare the flattened text, for decoding,
 * for content that is not shown and for damaged input. Each test builds its own documents, so the
 * order of the tests does not matter.
 */
#include <gtest/gtest.h>

#include <string>

#include "rtf/rtf_reader.h"

namespace larkspur::rtf {
namespace {

std::string Text(std::string_view rtf) { return ReadRtf(rtf).PlainText(); }

// The run holding `needle`; fails the test when there is none.
const TextRun* FindRun(const Document& d, std::string_view needle) {
  // The first match in document order wins, so a needle must not occur in an earlier run: "bold"
  // finds the bold run because "unbold" comes after it. The pointer goes into `d` and dies with
  // it.
  for (const Paragraph& p : d.paragraphs)
    for (const TextRun& r : p.runs)
      if (r.text.find(needle) != std::string::npos) return &r;
  ADD_FAILURE() << "no run holds " << needle;
  return nullptr;
}

TEST(RtfReader, ParagraphsLinesAndTabs) {
  // The space after a control word ends the word and is not text. The last \par closes the second
  // paragraph without opening an empty third one.
  const Document d = ReadRtf("{\\rtf1\\ansi one\\par two\\line three\\tab four\\par}");
  ASSERT_EQ(d.paragraphs.size(), 2u);
  EXPECT_TRUE(d.isRtf);
  EXPECT_EQ(d.paragraphs[0].PlainText(), "one");
  EXPECT_EQ(d.paragraphs[1].PlainText(), "two\nthree\tfour");
}

TEST(RtfReader, CharacterFormattingFollowsGroups) {
  const Document d = ReadRtf(
      "{\\rtf1{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss\\fcharset0 Arial;}}"
      "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}"
      "\\f0\\fs24 plain {\\b bold {\\i both}} {\\ul under\\ulnone  over}\\par"
      "\\f1\\fs40\\cf2 big blue \\b\\b0 unbold\\cf0  auto\\par"
      "{\\plain reset}}");
  const TextRun* plain = FindRun(d, "plain");
  ASSERT_TRUE(plain);
  EXPECT_FALSE(plain->format.bold);
  EXPECT_EQ(plain->format.font, "Times New Roman");
  EXPECT_EQ(plain->format.size, 12.0);

  const TextRun* bold = FindRun(d, "bold");
  ASSERT_TRUE(bold);
  EXPECT_TRUE(bold->format.bold);
  EXPECT_FALSE(bold->format.italic);
  const TextRun* both = FindRun(d, "both");
  ASSERT_TRUE(both);
  EXPECT_TRUE(both->format.bold && both->format.italic);

  EXPECT_TRUE(FindRun(d, "under")->format.underline);
  EXPECT_FALSE(FindRun(d, "over")->format.underline);

  const TextRun* big = FindRun(d, "big blue");
  ASSERT_TRUE(big);
  EXPECT_EQ(big->format.font, "Arial");
  EXPECT_EQ(big->format.size, 20.0);
  ASSERT_TRUE(big->format.color.has_value());
  // The colour table starts with a bare semicolon, which is entry 0, the automatic colour. Red is
  // therefore entry 1 and \cf2 picks 0,0,128, while \cf0 leaves the colour unset.
  EXPECT_EQ(*big->format.color, (Color{0, 0, 128}));
  EXPECT_FALSE(FindRun(d, "unbold")->format.bold);
  EXPECT_FALSE(FindRun(d, "auto")->format.color.has_value());

  // \plain goes back to the document's default font (\f0 here, as no \deff was given)
  const TextRun* reset = FindRun(d, "reset");
  ASSERT_TRUE(reset);
  EXPECT_EQ(reset->format.size, 12.0);
  EXPECT_EQ(reset->format.font, "Times New Roman");
}

TEST(RtfReader, ParagraphFormatIsTakenAtTheMark) {
  const Document d = ReadRtf(
      "{\\rtf1\\pard\\qc Title\\par\\pard\\li720\\fi-360\\sb120\\sa60 Item\\par\\pard\\qr R\\par\\qj J\\par}");
  ASSERT_EQ(d.paragraphs.size(), 4u);
  EXPECT_EQ(d.paragraphs[0].format.align, Alignment::Center);
  const ParagraphFormat& item = d.paragraphs[1].format;
  // Paragraph settings carry over until \pard clears them; here it drops the title's \qc. The last
  // paragraph has no \pard, and its \qj replaces \qr.
  EXPECT_EQ(item.align, Alignment::Left);
  EXPECT_EQ(item.leftIndent, 720);
  EXPECT_EQ(item.firstIndent, -360);
  EXPECT_EQ(item.spaceBefore, 120);
  EXPECT_EQ(item.spaceAfter, 60);
  EXPECT_EQ(d.paragraphs[2].format.align, Alignment::Right);
  EXPECT_EQ(d.paragraphs[3].format.align, Alignment::Justify);
}

TEST(RtfReader, BulletsAreWrittenAsText) {
  // Word's form: the bullet's text for readers without list support, then the list's own
  // (optional) description, which is passed over.
  const Document d = ReadRtf(
      "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}}"
      "{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1{\\pntxtb\\'b7}}\\li720\\fi-360 First\\par"
      "{\\listtext\\'95\\tab}Second\\par\\bullet  Third\\par}");
  ASSERT_EQ(d.paragraphs.size(), 3u);
  // Byte 0xB7 is read through \f1, a symbol-charset font, and becomes U+2022. There is one bullet
  // and not two, because the \pntxtb copy lies inside the skipped \*\pn group.
  EXPECT_EQ(d.paragraphs[0].PlainText(), "\u2022\tFirst");
  EXPECT_EQ(d.paragraphs[1].PlainText(), "\u2022\tSecond");  // 0x95 is the 1252 bullet
  EXPECT_EQ(d.paragraphs[2].PlainText(), "\u2022 Third");
}

struct EscapeCase {
  const char* name;
  const char* rtf;
  const char* text;  // UTF-8
};

class RtfEscapes : public testing::TestWithParam<EscapeCase> {};

TEST_P(RtfEscapes, DecodeToUnicode) { EXPECT_EQ(Text(GetParam().rtf), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfEscapes,
    testing::Values(EscapeCase{"HexInCp1252", "{\\rtf1\\ansi\\ansicpg1252 caf\\'e9 \\'80 \\'93q\\'94}",
                               "caf\u00e9 \u20ac \u201cq\u201d"},
                    EscapeCase{"UpperCaseHex", "{\\rtf1 na\\'EFve}", "na\u00efve"},
                    EscapeCase{"UndefinedCp1252Byte", "{\\rtf1 a\\'81b}", "a\ufffdb"},
                    EscapeCase{"EveryUndefinedCp1252Byte", "{\\rtf1 \\'81\\'8d\\'8f\\'90\\'9d\\'9f}",
                               "\ufffd\ufffd\ufffd\ufffd\ufffd\u0178"},
                    EscapeCase{"OtherCodePageFallsBackTo1252", "{\\rtf1\\ansi\\ansicpg1251 \\'e9}", "\u00e9"},
                    EscapeCase{"UnicodeSkipsOneByDefault", "{\\rtf1 \\u8364?5}", "\u20ac5"},
                    EscapeCase{"UnicodeNegative", "{\\rtf1 \\u-3913?}", "\uf0b7"},
                    EscapeCase{"UnicodeSkipsHexFallback", "{\\rtf1 \\u233\\'e9x}", "\u00e9x"},
                    EscapeCase{"Uc2SkipsTwo", "{\\rtf1\\uc2 \\u8364\\'80\\'80x}", "\u20acx"},
                    EscapeCase{"Uc0SkipsNothing", "{\\rtf1\\uc0 \\u8364 x}", "\u20acx"},
                    EscapeCase{"UcIsGroupScoped", "{\\rtf1{\\uc2 \\u233 ab}\\u233 ab}", "\u00e9\u00e9b"},
                    EscapeCase{"BraceEndsTheSkip", "{\\rtf1\\uc3 \\u233{x}y}", "\u00e9xy"},
                    EscapeCase{"SurrogatePair", "{\\rtf1 \\u-10179?\\u-8704?}", "\U0001F600"},
                    EscapeCase{"LoneSurrogate", "{\\rtf1 \\u-10179?x}", "\ufffdx"},
                    EscapeCase{"ControlSymbols", "{\\rtf1 a\\{b\\}c\\\\d\\~e\\-f}", "a{b}c\\d\u00a0ef"},
                    EscapeCase{"Quotes", "{\\rtf1 \\lquote a\\rquote  \\ldblquote b\\rdblquote \\emdash\\endash}",
                               "\u2018a\u2019 \u201cb\u201d\u2014\u2013"},
                    EscapeCase{"SymbolFont", "{\\rtf1{\\fonttbl{\\f1\\fcharset2 Symbol;}}{\\f1\\'b7\\'a9\\'e5}}",
                               "\u2022\u2665\ufffd"},
                    EscapeCase{"WingdingsFont",
                               "{\\rtf1{\\fonttbl{\\f1\\fnil\\fcharset2 Wingdings;}}{\\f1 l\\'a7\\'fcx}}",
                               "\u25cf\u25aa\u2713\ufffd"},
                    EscapeCase{"RawHighByteIsCp1252", "{\\rtf1 caf\xe9}", "caf\u00e9"},
                    EscapeCase{"NewlinesInFileAreNotText", "{\\rtf1 a\r\nb}", "ab"},
                    EscapeCase{"BackslashNewlineIsPar", "{\\rtf1 a\\\nb}", "a\nb"}),
    [](const testing::TestParamInfo<EscapeCase>& i) { return i.param.name; });

class RtfSkipped : public testing::TestWithParam<EscapeCase> {};

TEST_P(RtfSkipped, ShowsOnlyTheDocumentText) { EXPECT_EQ(Text(GetParam().rtf), GetParam().text); }

// \bin6 is followed by six raw bytes, here }}{{\x. Counted as braces they would upset the nesting,
// so the length decides, and the next } is the one that closes the picture. A field shows its
// \fldrslt and not its \fldinst, starred or not. The brace that closes the outer group ends the
// document, so a b after it is dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, RtfSkipped,
    testing::Values(
        EscapeCase{"Generator", "{\\rtf1{\\*\\generator Riched20 10.0;}a}", "a"},
        EscapeCase{"UnknownStarred", "{\\rtf1 a{\\*\\whatever {nested} text}b}", "ab"},
        EscapeCase{"Picture", "{\\rtf1 a{\\pict\\pngblip\\picw10 89504e470d0a}b}", "ab"},
        EscapeCase{"PictureWithBinary", "{\\rtf1 a{\\pict\\bin6 }}{{\\x}b}", "ab"},
        EscapeCase{"Object",
                   "{\\rtf1 a{\\object\\objemb{\\*\\objclass Package}{\\objdata 0102}{\\result{\\pict 00}}}b}",
                   "ab"},
        EscapeCase{"FontAndColourTables", "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1\\green2\\blue3;}a}",
                   "a"},
        EscapeCase{"StylesheetAndInfo", "{\\rtf1{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}{\\author A}}a}",
                   "a"},
        EscapeCase{"HeaderAndFootnote", "{\\rtf1{\\header H}a{\\footnote F}b}", "ab"},
        EscapeCase{"HyperlinkShowsItsText",
                   "{\\rtf1 see {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt text}} now}", "see text now"},
        EscapeCase{"UnstarredFieldCode", "{\\rtf1 {\\field{\\fldinst PAGE}{\\fldrslt 3}}}", "3"},
        EscapeCase{"HiddenText", "{\\rtf1 a{\\v hidden}b\\v c\\v0 d}", "abd"},
        EscapeCase{"TrailingTextAfterDocument", "{\\rtf1 a}b", "a"}),
    [](const testing::TestParamInfo<EscapeCase>& i) { return i.param.name; });

struct BrokenCase {
  const char* name;
  std::string input;
  const char* text;  // what is expected to be read
};

class RtfBroken : public testing::TestWithParam<BrokenCase> {};

TEST_P(RtfBroken, EndsCleanlyWithWhatCanBeRead) {
  const Document d = ReadRtf(GetParam().input);
  EXPECT_EQ(d.PlainText(), GetParam().text);
  for (const Paragraph& p : d.paragraphs)
    for (const TextRun& r : p.runs) {
      // Holds for each run of each row, so neither \fs-5 nor \fs99999999999 can carry a size out
      // of the range 1 to 400.
      EXPECT_GE(r.format.size, 1.0);
      EXPECT_LE(r.format.size, 400.0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfBroken,
    testing::Values(
        BrokenCase{"Empty", "", ""},
        BrokenCase{"NotRtf", "Just some words.\r\nSecond line\n", "Just some words.\nSecond line"},
        BrokenCase{"NotRtfBinary", std::string("\x89PNG\r\n\x1a\n\0\x01", 10), "\u2030PNG\n"},
        BrokenCase{"OnlyTheMagic", "{\\rtf", ""}, BrokenCase{"UnclosedGroups", "{\\rtf1 a{\\b b{\\i c", "abc"},
        BrokenCase{"ExtraClosingBraces", "{\\rtf1 a}}}}b", "a"}, BrokenCase{"TruncatedHex", "{\\rtf1 a\\'4", "a"},
        BrokenCase{"HalfHex", "{\\rtf1 a\\'4xb}", "axb"}, BrokenCase{"NoHex", "{\\rtf1 a\\'}", "a"},
        BrokenCase{"BackslashAtEnd", "{\\rtf1 a\\", "a"},
        BrokenCase{"HugeFontSize", "{\\rtf1\\fs99999999999 big}", "big"},
        BrokenCase{"HugeNegativeNumbers", "{\\rtf1\\li-99999999999\\fs-5\\uc99999999 \\u99999999999 x}", "\ufffd"},
        BrokenCase{"HugeColourIndex", "{\\rtf1{\\colortbl;\\red9999\\green0\\blue0;}\\cf99999999 c}", "c"},
        BrokenCase{"BinLongerThanFile", "{\\rtf1 a\\bin99999999 {}}}", "a"},
        BrokenCase{"OverlongWord", "{\\rtf1 a\\" + std::string(5000, 'x') + " b}", "ab"},
        BrokenCase{"DeepNesting",
                   "{\\rtf1 a" + std::string(100000, '{') + "deep" + std::string(100000, '}') + " b}", "adeep b"},
        BrokenCase{"DeepNestingUnclosed", "{\\rtf1 a" + std::string(100000, '{') + "x", "ax"},
        BrokenCase{"DeepSkippedNesting", "{\\rtf1{\\*\\x" + std::string(100000, '{') + "}b", ""}),
    [](const testing::TestParamInfo<BrokenCase>& i) { return i.param.name; });

TEST(RtfReader, FontSizesAreClamped) {
  EXPECT_EQ(FindRun(ReadRtf("{\\rtf1\\fs99999999999 big}"), "big")->format.size, 400.0);
  EXPECT_EQ(FindRun(ReadRtf("{\\rtf1\\fs0 tiny}"), "tiny")->format.size, 1.0);
}

TEST(RtfReader, LimitsTruncateInsteadOfGrowing) {
  ReadLimits limits;
  limits.maxParagraphs = 10;
  std::string many = "{\\rtf1 ";
  for (int i = 0; i < 100; ++i) many += "p\\par ";
  const Document d = ReadRtf(many + "}", limits);
  EXPECT_TRUE(d.truncated);
  EXPECT_EQ(d.paragraphs.size(), 10u);

  // Back to the defaults, so that just the byte limit can cut the second document.
  limits = {};
  limits.maxTextBytes = 100;
  const Document t = ReadRtf("{\\rtf1 " + std::string(1000, 'x') + "}", limits);
  EXPECT_TRUE(t.truncated);
  EXPECT_LE(t.PlainText().size(), 101u);
}

// Each font of a document costs the viewer work for every run: a table of hundreds keeps only
// its first 64, and text in the others takes the default font.
TEST(RtfReader, FontTableKeepsItsFirst64Fonts) {
  std::string rtf = "{\\rtf1{\\fonttbl";
  for (int f = 0; f < 200; ++f) rtf += "{\\f" + std::to_string(f) + " Face" + std::to_string(f) + ";}";
  // Numbering starts at 0, so \f63 is the 64th font and the last one kept, and \f64 is the first
  // one dropped.
  rtf += "}{\\f0 first}{\\f63 last kept}{\\f64 one too many}{\\f199 far}}";
  const Document d = ReadRtf(rtf);
  EXPECT_EQ(FindRun(d, "first")->format.font, "Face0");
  EXPECT_EQ(FindRun(d, "last kept")->format.font, "Face63");
  EXPECT_EQ(FindRun(d, "one too many")->format.font, "");
  EXPECT_EQ(FindRun(d, "far")->format.font, "");
}

TEST(RtfReader, RunsMergeWhenTheFormatDoesNotChange) {
  // Groups, switches that are already off and an unknown word interrupt the text but leave the
  // format's values equal, so "abcde" stays one run.
  const Document d = ReadRtf("{\\rtf1 a{b}\\b0 c{\\i0 d}\\unknownword e}");
  ASSERT_EQ(d.paragraphs.size(), 1u);
  EXPECT_EQ(d.paragraphs[0].runs.size(), 1u);
}

TEST(RtfReader, BlankParagraphKeepsItsFontSize) {
  const Document d = ReadRtf("{\\rtf1\\fs40\\par x}");
  ASSERT_EQ(d.paragraphs.size(), 2u);
  // The size is stored on runs, so a blank paragraph needs one; without it the 20 points of \fs40
  // would be lost.
  ASSERT_EQ(d.paragraphs[0].runs.size(), 1u);
  EXPECT_EQ(d.paragraphs[0].runs[0].format.size, 20.0);
}

}  // namespace
}  // namespace larkspur::rtf
