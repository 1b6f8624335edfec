#include "ui/qt/rtf_to_qt.h"

#include <algorithm>
#include <cmath>

#include <QFont>
#include <QList>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextOption>

#include "ui/qt/qt_convert.h"

namespace larkspur {

namespace {

// Indents are twips; the document lays out in pixels (15 twips to a pixel).
qreal Px(int32_t twips) { return twips / kTwipsPerPixel; }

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
  f.setTopMargin(Px(p.spaceBefore));
  f.setBottomMargin(Px(p.spaceAfter));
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
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(c.size * 96.0 / 72.0))));
  font.setBold(c.bold);
  font.setItalic(c.italic);
  font.setUnderline(c.underline);
  font.setStrikeOut(c.strike);
  QTextCharFormat f;
  f.setFont(font);
  if (c.color) f.setForeground(QColor(c.color->r, c.color->g, c.color->b));
  return f;
}

}  // namespace

void FillTextDocument(const rtf::Document& doc, QTextDocument& out, const QString& defaultFamily) {
  out.clear();
  out.setUndoRedoEnabled(false);
  QTextCursor cursor(&out);
  cursor.beginEditBlock();
  bool first = true;
  for (const rtf::Paragraph& p : doc.paragraphs) {
    const QTextBlockFormat block = BlockFormat(p.format);
    const QTextCharFormat blockChars =
        p.runs.empty() ? QTextCharFormat() : CharFormat(p.runs.front().format, defaultFamily);
    if (first) {
      cursor.setBlockFormat(block);
      cursor.setBlockCharFormat(blockChars);
      first = false;
    } else {
      cursor.insertBlock(block, blockChars);
    }
    for (const rtf::TextRun& r : p.runs) {
      QString text = ToQString(r.text);
      text.replace(QLatin1Char('\n'), QChar(QChar::LineSeparator));  // a line break, not a new paragraph
      cursor.insertText(text, CharFormat(r.format, defaultFamily));
    }
  }
  cursor.endEditBlock();
}

}  // namespace larkspur
