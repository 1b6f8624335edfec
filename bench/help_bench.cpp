// How long F1 takes on hostile help files: the real command, reader and help window,
// offscreen. Each file is written into the program's folder, "Rules and Help" is chosen, and
// the window's event passes are timed until its text is laid out to the end.
//   help_bench [--shape TEXT] [kilobytes...]   (default: 256, 1024 and the reader's limit)
// For each shape and size it prints, in seconds: the command (reading and parsing the file),
// the conversion alone (into a document no view lays out), bringing the window up to date
// (the conversion and its first page laid out), the longest event pass after that (the
// window is deaf for so long) and the whole from the command until the document is laid out
// to its end (-1: not within 30 s); then the laid-out text's height, and whether it was
// shown or refused.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/events.h"
#include "app/help_about.h"
#include "app/session.h"
#include "base/game_state.h"
#include "forms/forms.h"
#include "forms/help_forms.h"
#include "ui/qt/help_view.h"
#include "ui/qt/qt_convert.h"
#include "ui/qt/qt_platform.h"
#include "ui/qt/rtf_to_qt.h"
#include "ui/qt/view_sync.h"

namespace {

using larkspur::kMaxHelpFileBytes;

struct Shape {
  const char* name;
  std::function<std::string(size_t)> make;  // a file of about that many bytes
};

std::string Rtf(const std::string& body) {
  return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}" + body + "}";
}

// Repeats `unit` until the body has `bytes` bytes.
std::string Fill(const std::string& unit, size_t bytes) {
  std::string s;
  s.reserve(bytes + unit.size());
  while (s.size() < bytes) s += unit;
  return s;
}

const std::vector<Shape>& Shapes() {
  static const std::vector<Shape> shapes = {
      {"one line, no blanks", [](size_t n) { return Rtf(std::string(n, 'x')); }},
      {"blanks", [](size_t n) { return Rtf(std::string(n, ' ') + "x"); }},
      {"blanks and letters", [](size_t n) { return Rtf(Fill(std::string(200, ' ') + "x", n)); }},
      {"one line of words", [](size_t n) { return Rtf(Fill("word ", n)); }},
      {"one line, runs of alternating format", [](size_t n) { return Rtf(Fill("\\b x\\b0 y", n)); }},
      {"nested groups",
       [](size_t n) {
         const size_t depth = n / 8;
         return Rtf(Fill("{\\b x", depth * 5) + std::string(depth, '}'));
       }},
      {"groups side by side", [](size_t n) { return Rtf(Fill("{\\i x}{\\b y}", n)); }},
      {"many paragraphs", [](size_t n) { return Rtf(Fill("Follow suit.\\par ", n)); }},
      {"empty paragraphs", [](size_t n) { return Rtf(Fill("\\par ", n)); }},
      {"gaps of a foot", [](size_t n) { return Rtf("\\sb31680\\sa31680 " + Fill("Gap\\par ", n)); }},
      {"line breaks", [](size_t n) { return Rtf(Fill("x\\line ", n)); }},
      {"tabs", [](size_t n) { return Rtf(Fill("\\tab ", n)); }},
      {"one mark and its accents", [](size_t n) { return Rtf("a" + Fill("\\u769?", n)); }},
      {"plain text, one line", [](size_t n) { return std::string(n, 'y'); }},
      {"indent wider than the window", [](size_t n) { return Rtf("\\li31680\\ri31680 " + Fill("ab ", n)); }},
      {"big letters", [](size_t n) { return Rtf("\\fs800 " + Fill("W ", n)); }},
      {"plain text, one mark and its accents", [](size_t n) { return "a" + Fill("\xCC\x81", n); }},
      {"every size and colour",
       [](size_t n) {
         std::string table = "{\\colortbl;";
         for (int c = 0; c < 1023; ++c)
           table += "\\red" + std::to_string(c % 256) + "\\green" + std::to_string(c / 4) + "\\blue7;";
         table += "}";
         std::string body;
         for (int i = 0; body.size() < n; ++i)
           body += "\\fs" + std::to_string(2 + i % 799) + "\\cf" + std::to_string(1 + i % 1023) +
                   (i % 3 ? "\\b" : "\\b0") + " x";
         return Rtf(table + body);
       }},
      {"big letters, many paragraphs", [](size_t n) { return Rtf("\\fs800 " + Fill("W\\par ", n)); }},
      {"a thousand fonts",
       [](size_t n) {
         std::string table = "{\\fonttbl";
         for (int f = 0; f < 1024; ++f)
           table += "{\\f" + std::to_string(f) + " Font" + std::to_string(f * 7919) + ";}";
         table += "}";
         std::string body;
         for (int f = 0; body.size() < n; f = (f + 1) % 1024) body += "\\f" + std::to_string(f) + " x";
         return "{\\rtf1\\ansi" + table + body + "}";
       }},
  };
  return shapes;
}

struct Result {
  double read = 0, convert = 0, fill = 0, longest = 0, total = 0;
  bool shown = false;
  size_t boxes = 0;
  int height = 0;  // of the laid-out text, pixels
};

Result Measure(larkspur::QtPlatform& qt, const std::filesystem::path& folder, const std::string& file) {
  using namespace larkspur;
  std::ofstream(folder / "QuenbyHelp.rtf", std::ios::binary) << file;
  Result r;
  size_t boxes = 0;
  qt.message_box_hook = [&](const std::string&, MsgIcon) { ++boxes; };
  QElapsedTimer t;
  t.start();
  MnuRules_Click();
  r.read = t.nsecsElapsed() / 1e9;
  r.boxes = boxes;
  r.shown = frmHelp.Visible;
  if (!r.shown) return r;
  {
    // the conversion alone, into a document no view lays out
    QTextDocument doc;
    t.restart();
    FillTextDocument(frmHelp.rtbHelp.Document, doc);
    r.convert = t.nsecsElapsed() / 1e9;
  }
  t.restart();
  SyncViews();
  r.fill = t.nsecsElapsed() / 1e9;
  r.total = r.read + r.fill;
  // event passes until the layout has reached the document's last block (or 30 s)
  QTextEdit* text = nullptr;
  for (QWidget* w : QApplication::allWidgets())
    if (w->objectName() == "rtbHelp") text = qobject_cast<QTextEdit*>(w);
  QElapsedTimer all;
  all.start();
  auto laidOut = [&] {
    const QTextBlock last = text->document()->lastBlock();
    return last.layout() && last.layout()->lineCount() > 0;
  };
  while (text && !laidOut() && all.elapsed() < 30000) {
    QElapsedTimer pass;
    pass.start();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    r.longest = std::max(r.longest, pass.nsecsElapsed() / 1e9);
  }
  r.total += all.nsecsElapsed() / 1e9;
  if (text) {
    r.height = static_cast<int>(text->document()->documentLayout()->documentSize().height());
    if (!laidOut()) r.total = -1;
  }
  frmHelp.Visible = false;
  SyncViews();
  QCoreApplication::processEvents();
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace larkspur;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  InstallFontSubstitutions();
  std::vector<size_t> sizes;
  std::string only;  // --shape TEXT: only the shapes whose name holds TEXT
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--shape" && i + 1 < argc) only = argv[++i];
    else sizes.push_back(static_cast<size_t>(std::atoll(argv[i])) * 1024);
  }
  if (sizes.empty()) sizes = {256 * 1024, 1024 * 1024, static_cast<size_t>(kMaxHelpFileBytes)};

  QTemporaryDir dir;
  const std::filesystem::path folder = dir.path().toStdString();
  QtPlatform qt(/*muted=*/true);
  qt.SetFolders(folder.string(), folder.string());
  SetPlatform(&qt);
  qt.SetEventHandler(DispatchEvent);
  ResetForms();
  ResetHelpForms();
  QWidget main;
  RegisterHelpAndAboutViews(&main);

  std::sort(sizes.begin(), sizes.end());
  sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
  std::printf("%-38s %9s %8s %9s %8s %9s %8s %10s  %s\n", "shape", "bytes", "read s", "convert s", "fill s",
              "longest s", "laid out", "height px", "shown");
  for (const Shape& shape : Shapes()) {
    if (std::string(shape.name).find(only) == std::string::npos) continue;
    for (size_t n : sizes) {
      // as large as the size asked for, and no larger
      std::string file = shape.make(n);
      for (size_t body = n; file.size() > n && body > file.size() - n;) {
        body -= file.size() - n;
        file = shape.make(body);
      }
      const Result r = Measure(qt, folder, file);
      std::sort(sizes.begin(), sizes.end());
      sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
      std::printf("%-38s %9zu %8.3f %9.3f %8.3f %9.3f %8.3f %10d  %s\n", shape.name, file.size(), r.read, r.convert,
                  r.fill, r.longest, r.total, r.height, r.shown ? "yes" : (r.boxes ? "refused" : "no"));
      std::fflush(stdout);
    }
  }
  SetPlatform(nullptr);
  return 0;
}
