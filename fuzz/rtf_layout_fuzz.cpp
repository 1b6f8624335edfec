// Feeds arbitrary help files, up to the size the help command takes, through the RTF reader
// and the help window's conversion into Qt's text document, and lays that out to its end at
// the window's width. A layout that never finishes is caught by the run's timeout; besides
// crashes it checks what the window relies on: the text stays short enough for Qt's layout,
// offers a place to wrap at least every hundred letters and comes in blocks it can lay out
// one at a time.
#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/help_about.h"
#include "rtf/rtf_reader.h"
#include "ui/qt/qt_convert.h"
#include "ui/qt/rtf_to_qt.h"

namespace {
void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "rtf_layout_fuzz: %s\n", what);
  std::abort();
}

// The help window's text area: 649 pixels less its frame and the scroll bar.
constexpr qreal kTextWidth = 630;
// Past this many pixels from the top Qt's layout never finishes.
constexpr qreal kQtTallest = 8'388'607;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(*argc, *argv);
  larkspur::InstallFontSubstitutions();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace larkspur;
  if (static_cast<long long>(size) > kMaxHelpFileBytes) return 0;  // refused before it is read
  const rtf::Document doc = rtf::ReadRtf(std::string_view(reinterpret_cast<const char*>(data), size));
  QTextDocument out;
  out.setDocumentMargin(6);
  FillTextDocument(doc, out);
  for (QTextBlock b = out.begin(); b.isValid(); b = b.next()) {
    const QString text = b.text();
    const qsizetype added = text.count(QChar(0x200B));  // the places to wrap the conversion adds
    Check(text.size() - added <= 4096 + 64 + 32, "a block no longer than the conversion makes it");
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
    qsizetype last = 0;
    for (qsizetype at = lines.toNextBoundary(); at >= 0; at = lines.toNextBoundary()) {
      // blanks in a row never wrap, and cost the layout nothing
      qsizetype letters = 0;
      for (qsizetype i = last; i < at; ++i) letters += !text[i].isSpace();
      Check(letters <= 64 + 32, "a place to wrap every hundred letters");
      last = at;
    }
  }
  out.setTextWidth(kTextWidth);
  const QSizeF laidOut = out.documentLayout()->documentSize();  // lays the whole text out
  Check(laidOut.height() >= 0 && laidOut.height() < kQtTallest, "a text no taller than Qt can lay out");
  return 0;
}
