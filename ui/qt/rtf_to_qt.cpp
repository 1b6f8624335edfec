#include "ui/qt/rtf_to_qt.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QTextBlockFormat>
#include <QTextBoundaryFinder>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextOption>

#include "ui/qt/qt_convert.h"

namespace larkspur {

namespace {

// Indents are twips; the document lays out in pixels (15 twips to a pixel).
qreal Px(int32_t twips) { return twips / kTwipsPerPixel; }

// Qt's layout reckons in fixed point: past some eight million pixels from the top it never
// finishes. The text is cut, with a note, where it could grow taller than half that; each
// line counts as tall as its paragraph's largest letters, and a paragraph counts a line
// for every place where it may wrap (it wraps at those only). Letters as large as the game's
// title and gaps of an inch keep a help file of any sense far inside; a file's letters as
// tall as a page or gaps of a foot show nothing more.
constexpr qreal kTallestText = 4'000'000;
constexpr double kLargestPoints = 72;
constexpr int32_t kWidestGap = 1440;  // twips

// Qt lays out a line that offers no place to wrap in time that grows with the square of its
// length (a megabyte of letters without a blank took minutes). Such a stretch gets an
// invisible place to wrap, a zero-width space, every kLongestUnbroken characters: longer
// than any word, so real text is never touched.
constexpr qsizetype kLongestUnbroken = 64;
// A letter with more marks than this is no letter (a stream-safe text has at most 30 in a
// row): the marks past it are left out, as each of them costs a pass of the layout and the
// painting over the same spot.
constexpr qsizetype kLongestLetter = 32;
// A paragraph is laid out in one go: a longer one goes on in a new block, so the window
// shows its start at once and stays responsive while the rest is laid out.
constexpr qsizetype kLongestBlock = 4096;
constexpr QChar kZeroWidthSpace(0x200B);

QTextBlockFormat BlockFormat(const rtf::ParagraphFormat& p) {
  QTextBlockFormat f;
  switch (p.align) {
    case rtf::Alignment::Left: f.setAlignment(Qt::AlignLeft); break;
    case rtf::Alignment::Center: f.setAlignment(Qt::AlignHCenter); break;
    case rtf::Alignment::Right: f.setAlignment(Qt::AlignRight); break;
    case rtf::Alignment::Justify: f.setAlignment(Qt::AlignJustify); break;
  }
  // A negative first-line indent beyond the left margin cannot be drawn: keep it inside.
  const int32_t left = std::max<int32_t>(0, p.leftIndent);
  const int32_t first = std::max<int32_t>(-left, p.firstIndent);
  f.setLeftMargin(Px(left));
  f.setRightMargin(Px(std::max<int32_t>(0, p.rightIndent)));
  f.setTextIndent(Px(first));
  f.setTopMargin(Px(std::min(p.spaceBefore, kWidestGap)));
  f.setBottomMargin(Px(std::min(p.spaceAfter, kWidestGap)));
  if (first < 0) {
    // a hanging indent stops its first tab at the left margin, so a bullet's text lines up
    // with the lines below it (Qt measures tabs from where the first line starts)
    f.setTabPositions({QTextOption::Tab(Px(-first), QTextOption::LeftTab)});
  }
  return f;
}

QTextCharFormat CharFormat(const rtf::CharFormat& c, const QString& defaultFamily) {
  // sized by pixels at 96 dots per inch, like every other text of the game
  QFont font(c.font.empty() ? defaultFamily : ToQString(c.font));
  const double points = std::min(c.size, kLargestPoints);
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0))));
  font.setBold(c.bold);
  font.setItalic(c.italic);
  font.setUnderline(c.underline);
  font.setStrikeOut(c.strike);
  QTextCharFormat f;
  f.setFont(font);
  if (c.color) f.setForeground(QColor(c.color->r, c.color->g, c.color->b));
  return f;
}

// A document uses a handful of formats over and over: each is made once.
class CharFormats {
 public:
  struct Made {
    QTextCharFormat format;
    qreal lineSpacing;
  };
  explicit CharFormats(const QString& defaultFamily) : family_(defaultFamily) {}
  const Made& operator()(const rtf::CharFormat& c) {
    auto it = made_.find(c);
    if (it == made_.end()) {
      QTextCharFormat f = CharFormat(c, family_);
      const qreal spacing = QFontMetricsF(f.font()).lineSpacing();
      it = made_.emplace(c, Made{std::move(f), spacing}).first;
    }
    return it->second;
  }

 private:
  struct Less {
    bool operator()(const rtf::CharFormat& a, const rtf::CharFormat& b) const {
      if (a.color.has_value() != b.color.has_value()) return !a.color.has_value();
      const rtf::Color ca = a.color.value_or(rtf::Color{}), cb = b.color.value_or(rtf::Color{});
      return std::tie(a.font, a.size, a.bold, a.italic, a.underline, a.strike, ca.r, ca.g, ca.b) <
             std::tie(b.font, b.size, b.bold, b.italic, b.underline, b.strike, cb.r, cb.g, cb.b);
    }
  };
  QString family_;
  std::map<rtf::CharFormat, Made, Less> made_;
};

// A place in a paragraph's text where the view adds something: a zero-width space before
// the character there, or a new block (which takes the place of a line break ending there).
struct Cut {
  qsizetype at;
  bool block;
  bool dropsBreak;  // the block starts after a line break, which it stands for
};

struct Plan {
  std::vector<Cut> cuts;
  std::vector<qsizetype> wraps;  // places to wrap in each block, first to last
};

// Leaves out the code units of every letter past its first kLongestLetter; `ends` are kept
// pointing at the same places.
void TrimLetters(QString& text, std::vector<qsizetype>& ends) {
  if (text.size() <= kLongestLetter) return;
  QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, text);
  QString kept;
  size_t end = 0;
  for (qsizetype from = 0, to; from < text.size(); from = to) {
    to = letters.toNextBoundary();
    if (to < 0) to = text.size();
    qsizetype keep = std::min(to - from, kLongestLetter);
    if (keep < to - from && text[from + keep].isLowSurrogate()) --keep;  // never half a character
    for (; end < ends.size() && ends[end] <= to; ++end) ends[end] = kept.size() + std::min(ends[end] - from, keep);
    kept += QStringView(text).sliced(from, keep);
  }
  text = std::move(kept);
}

Plan PlanParagraph(const QString& text) {
  Plan plan;
  plan.wraps.push_back(0);
  if (text.size() < 2) return plan;
  QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
  QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, text);
  qsizetype wrap = 0;  // the last place a line may wrap
  qsizetype blockStart = 0;
  for (qsizetype i = 1; i < text.size(); ++i) {
    lines.setPosition(i);
    bool wraps = lines.isAtBoundary();
    if (!wraps && i - wrap >= kLongestUnbroken) {
      letters.setPosition(i);
      if (letters.isAtBoundary()) {  // between two letters
        plan.cuts.push_back({i, false, false});
        wraps = true;
      }
    }
    if (!wraps) continue;
    wrap = i;
    if (i - blockStart >= kLongestBlock) {
      const bool afterBreak = text[i - 1] == QChar::LineSeparator;
      plan.cuts.push_back({afterBreak ? i - 1 : i, true, afterBreak});
      plan.wraps.push_back(0);
      blockStart = i;
    } else {
      ++plan.wraps.back();
    }
  }
  return plan;
}

}  // namespace

bool FillTextDocument(const rtf::Document& doc, QTextDocument& out, const QString& defaultFamily) {
  out.clear();
  out.setUndoRedoEnabled(false);
  QTextOption option = out.defaultTextOption();
  option.setWrapMode(QTextOption::WordWrap);  // at the places counted, never inside a word
  out.setDefaultTextOption(option);
  CharFormats charFormat(defaultFamily);
  QTextCursor cursor(&out);
  cursor.beginEditBlock();
  bool first = true;
  bool whole = true;
  qreal height = 2 * out.documentMargin();
  QString text;
  std::vector<qsizetype> ends;  // where each run ends in text
  for (const rtf::Paragraph& p : doc.paragraphs) {
    text.clear();
    ends.clear();
    qreal lineSpacing = p.runs.empty() ? QFontMetricsF(out.defaultFont()).lineSpacing() : 0;
    for (const rtf::TextRun& r : p.runs) {
      text += ToQString(r.text);
      ends.push_back(text.size());
      lineSpacing = std::max(lineSpacing, charFormat(r.format).lineSpacing);
    }
    text.replace(QLatin1Char('\n'), QChar(QChar::LineSeparator));  // a line break, not a new paragraph
    TrimLetters(text, ends);
    const Plan plan = PlanParagraph(text);

    const QTextBlockFormat block = BlockFormat(p.format);
    // the paragraph's first block keeps its space above and its first-line indent, the last
    // its space below
    QTextBlockFormat more = block;
    more.setTopMargin(0);
    more.setTextIndent(0);
    size_t piece = 0;
    // Counts the next block of the paragraph against the document's height; false: it does
    // not fit.
    auto fits = [&] {
      height += static_cast<qreal>(plan.wraps[piece] + 1) * lineSpacing;
      if (piece == 0) height += block.topMargin();
      if (piece + 1 == plan.wraps.size()) height += block.bottomMargin();
      ++piece;
      return height <= kTallestText;
    };
    if (!fits()) {
      whole = false;
      break;
    }
    const QTextCharFormat blockChars =
        p.runs.empty() ? QTextCharFormat() : charFormat(p.runs.front().format).format;
    if (first) {
      cursor.setBlockFormat(block);
      cursor.setBlockCharFormat(blockChars);
      first = false;
    } else {
      cursor.insertBlock(block, blockChars);
    }

    auto cut = plan.cuts.begin();
    qsizetype from = 0;
    for (size_t i = 0; whole && i < p.runs.size(); ++i) {
      const QTextCharFormat& chars = charFormat(p.runs[i].format).format;
      for (; cut != plan.cuts.end() && cut->at < ends[i]; ++cut) {
        cursor.insertText(QStringView(text).sliced(from, cut->at - from).toString(), chars);
        from = cut->at;
        if (!cut->block) {
          cursor.insertText(QString(kZeroWidthSpace), chars);
          continue;
        }
        if (!fits()) {
          whole = false;
          break;
        }
        QTextBlockFormat ending = cursor.blockFormat();
        ending.setBottomMargin(0);
        cursor.setBlockFormat(ending);
        cursor.insertBlock(more, chars);
        if (cut->dropsBreak) ++from;
      }
      if (!whole) break;
      if (from < ends[i]) cursor.insertText(QStringView(text).sliced(from, ends[i] - from).toString(), chars);
      from = ends[i];
    }
    if (!whole) break;
  }
  cursor.endEditBlock();
  return whole;
}

}  // namespace larkspur
