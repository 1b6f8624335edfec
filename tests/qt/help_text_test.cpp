// What the help window makes of hostile help files: Qt's layout must finish on all of them,
// and the text of a sound file must come through untouched.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextEdit>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/events.h"
#include "app/help_about.h"
#include "base/game_state.h"
#include "base/headless_platform.h"
#include "forms/forms.h"
#include "forms/help_forms.h"
#include "rtf/rtf_reader.h"
#include "tests/qt/test_session.h"
#include "ui/qt/help_view.h"
#include "ui/qt/qt_convert.h"
#include "ui/qt/rtf_to_qt.h"
#include "ui/qt/view_sync.h"

namespace larkspur {
namespace {

const QChar kZeroWidthSpace(0x200B);

// Paragraphs of runs, each run's text in UTF-8; odd runs bold, so a word may span runs.
rtf::Document Doc(const std::vector<std::vector<std::string>>& paragraphs) {
  rtf::Document d;
  for (const auto& runs : paragraphs) {
    rtf::Paragraph& p = d.paragraphs.emplace_back();
    for (size_t i = 0; i < runs.size(); ++i) {
      rtf::TextRun& r = p.runs.emplace_back();
      r.text = runs[i];
      r.format.bold = i % 2 == 1;
    }
  }
  return d;
}

QString Repeat(const QString& unit, int times) { return unit.repeated(times); }

// The document's text, paragraphs joined by '\n', as the reader gave it.
QString Expected(const rtf::Document& d) { return QString::fromStdString(d.PlainText()); }

// The longest stretch of the text that offers no place to wrap a line.
qsizetype LongestUnbroken(const QString& text) {
  QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
  qsizetype longest = 0, last = 0;
  for (qsizetype at = lines.toNextBoundary(); at >= 0; at = lines.toNextBoundary()) {
    longest = std::max(longest, at - last);
    last = at;
  }
  return longest;
}

struct StretchCase {
  const char* name;
  rtf::Document doc;
  bool touched;  // zero-width spaces are expected in it
};

void PrintTo(const StretchCase& c, std::ostream* os) { *os << c.name; }

class LongStretchTest : public ::testing::TestWithParam<StretchCase> {};

// Qt lays out a line without a place to wrap in time growing with its square: such a stretch
// gets invisible places to wrap; words, however long the paragraph, are left as they are.
TEST_P(LongStretchTest, GetsPlacesToWrapAndKeepsItsText) {
  const StretchCase& c = GetParam();
  QTextDocument out;
  ASSERT_TRUE(FillTextDocument(c.doc, out));
  QString text;
  for (QTextBlock b = out.begin(); b.isValid(); b = b.next()) text += b.text();
  EXPECT_LE(LongestUnbroken(text), 64 + 32) << c.name;
  EXPECT_EQ(text.contains(kZeroWidthSpace), c.touched);
  QString shown = out.toPlainText();
  shown.remove(kZeroWidthSpace);
  // a paragraph that goes on in a new block reads on without a break
  EXPECT_EQ(shown.remove('\n'), Expected(c.doc).remove('\n'));
}

INSTANTIATE_TEST_SUITE_P(
    Help, LongStretchTest,
    ::testing::Values(
        StretchCase{"LettersWithoutABlank", Doc({{std::string(20000, 'x')}}), true},
        StretchCase{"OneWordOfManyRuns", Doc({std::vector<std::string>(4000, "xy")}), true},
        StretchCase{"AccentedLettersWithoutABlank", Doc({{Repeat("e\u0301", 3000).toStdString()}}), true},
        StretchCase{"ALongParagraphOfWords", Doc({{Repeat("Follow suit. ", 2000).toStdString()}}), false},
        StretchCase{"ManyParagraphs", Doc(std::vector<std::vector<std::string>>(500, {"Trumps win."})), false}),
    [](const auto& info) { return std::string(info.param.name); });

// A paragraph is laid out in one go, so a long one goes on in new blocks: the window shows its
// start at once. The space above and the first-line indent stay with its first block, the
// space below with its last; a line break where a block ends is the block's own.
TEST(HelpText, LongParagraphGoesOnInNewBlocks) {
  rtf::Document d = Doc({{Repeat("Lead a trump. ", 1500).toStdString()}, {Repeat("x\n", 5000).toStdString()}});
  d.paragraphs[0].format.spaceBefore = 150;
  d.paragraphs[0].format.spaceAfter = 300;
  d.paragraphs[0].format.firstIndent = 450;
  QTextDocument out;
  ASSERT_TRUE(FillTextDocument(d, out));
  ASSERT_GT(out.blockCount(), 4);
  const QTextBlock first = out.begin();
  EXPECT_EQ(first.blockFormat().topMargin(), 10);
  EXPECT_EQ(first.blockFormat().textIndent(), 30);
  EXPECT_EQ(first.blockFormat().bottomMargin(), 0);
  int breaks = 0, xBlocks = 0;
  for (QTextBlock b = out.begin(); b.isValid(); b = b.next()) {
    EXPECT_LE(b.length(), 4096 + 64 + 1);
    EXPECT_FALSE(b.text().startsWith(QChar::LineSeparator));
    if (b != first) {
      EXPECT_EQ(b.blockFormat().topMargin(), 0);
      EXPECT_EQ(b.blockFormat().textIndent(), 0);
    }
    const bool lastOfFirst = !b.text().startsWith('x') && b.next().isValid() && b.next().text().startsWith('x');
    EXPECT_EQ(b.blockFormat().bottomMargin(), lastOfFirst ? 20 : 0);
    breaks += static_cast<int>(b.text().count(QChar::LineSeparator));
    xBlocks += b.text().startsWith('x');
  }
  // every line break of the second paragraph is there, as a break or as the start of a block
  EXPECT_EQ(breaks + xBlocks - 1, 5000);
}

// A letter with a thousand marks over it costs a thousand passes over one spot: the marks past
// the thirty-second code unit are left out.
TEST(HelpText, LetterWithTooManyMarksKeepsItsFirst) {
  const QString zalgo = "a" + QString(1000, QChar(0x301)) + "b";
  QTextDocument out;
  ASSERT_TRUE(FillTextDocument(Doc({{"x", zalgo.toStdString()}}), out));
  EXPECT_EQ(out.toPlainText(), "xa" + QString(31, QChar(0x301)) + "b");
  // a letter of a pair of surrogates keeps both halves
  const QString pair = QString::fromUtf8("\xF0\x9F\x82\xA1");  // a playing card
  ASSERT_TRUE(FillTextDocument(Doc({{(QString(31, QChar(0x301)) + pair).toStdString()}}), out));
  EXPECT_TRUE(out.toPlainText().endsWith(pair));
}

class HelpWindowTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFontSubstitutions();
    testing::ResetTestSession();
    SetPlatform(&platform_);
    platform_.SetEventHandler(DispatchEvent);
    main_ = std::make_unique<QWidget>();
    RegisterHelpAndAboutViews(main_.get());
  }
  void TearDown() override {
    main_.reset();
    SetPlatform(nullptr);
  }

  // Shows `rtf` as the help file, through the command and the window, laid out to its end.
  QTextDocument* Show(const std::string& rtf) {
    frmHelp.Visible = false;
    LoadHelpForm();
    frmHelp.rtbHelp.Document = rtf::ReadRtf(rtf);
    ++frmHelp.rtbHelp.LoadCount;
    frmHelp.rtbHelp.Locked = true;
    frmHelp.Visible = true;
    SyncViews();
    QCoreApplication::processEvents();
    auto* text = main_->findChild<QTextEdit*>("rtbHelp");
    EXPECT_NE(text, nullptr);
    return text ? text->document() : nullptr;
  }

  HeadlessPlatform platform_;
  std::unique_ptr<QWidget> main_;
};

// Qt's layout never finishes once a text grows past some eight million pixels from the top:
// letters as tall as a page, or a foot of space around every paragraph, are cut down, and what
// still could not be shown is cut with a note at the end.
TEST_F(HelpWindowTextTest, TallTextIsCutWithANote) {
  const std::string huge = "{\\rtf1\\fs800 " + Repeat("W ", 40000).toStdString() + "}";
  QTextDocument* doc = Show(huge);
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->lastBlock().text(), kHelpTextCut);
  EXPECT_LE(doc->begin().charFormat().font().pixelSize(), 96);
  EXPECT_LT(doc->documentLayout()->documentSize().height(), 8'388'607);

  const std::string gaps = "{\\rtf1\\sb31680\\sa31680 " + Repeat("Gap\\par ", 3000).toStdString() + "}";
  doc = Show(gaps);
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->begin().blockFormat().topMargin(), 96);
  EXPECT_LT(doc->documentLayout()->documentSize().height(), 8'388'607);

  // our own help file is shown whole, not a letter added
  std::string ours;
  {
    std::ifstream in(std::string(LARKSPUR_SOURCE_DIR) + "/assets/QuenbyHelp.rtf", std::ios::binary);
    ours.assign(std::istreambuf_iterator<char>(in), {});
  }
  doc = Show(ours);
  ASSERT_NE(doc, nullptr);
  QString shown;
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) shown += (b == doc->begin() ? "" : "\n") + b.text();
  shown.replace(QChar::LineSeparator, '\n');
  EXPECT_EQ(shown, Expected(rtf::ReadRtf(ours)));
}

}  // namespace
}  // namespace larkspur
