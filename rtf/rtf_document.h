#pragma once
// A rich-text document as plain data: paragraphs of runs, each run one stretch of text in
// one format. The help window's view turns it into whatever its toolkit draws.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace larkspur::rtf {

struct Color {
  uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Color&, const Color&) = default;
};

struct CharFormat {
  std::string font;    // family name from the document's font table; empty: the viewer's default
  double size = 12.0;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  std::optional<Color> color;  // none: the viewer's text colour
  friend bool operator==(const CharFormat&, const CharFormat&) = default;
};

// Text is UTF-8. A tab is '\t'; a line break inside the paragraph is '\n'.
struct TextRun {
  std::string text;
  CharFormat format;
};

enum class Alignment : int8_t { Left, Center, Right, Justify };

// Indents and spacing in twips.
struct ParagraphFormat {
  Alignment align = Alignment::Left;
  int32_t leftIndent = 0;
  int32_t rightIndent = 0;
  int32_t firstIndent = 0;  // first line, relative to leftIndent (negative: hanging)
  int32_t spaceBefore = 0;
  int32_t spaceAfter = 0;
  friend bool operator==(const ParagraphFormat&, const ParagraphFormat&) = default;
};

struct Paragraph {
  ParagraphFormat format;
  std::vector<TextRun> runs;

  std::string PlainText() const {
    std::string s;
    for (const TextRun& r : runs) s += r.text;
    return s;
  }
};

struct Document {
  std::vector<Paragraph> paragraphs;
  bool isRtf = false;      // false: the input was read as plain text
  bool truncated = false;  // the input was larger than a document may grow; the rest is left out

  // Paragraphs joined by '\n'.
  std::string PlainText() const {
    std::string s;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
      if (i) s += '\n';
      s += paragraphs[i].PlainText();
    }
    return s;
  }
};

}  // namespace larkspur::rtf
