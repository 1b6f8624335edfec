/*
 * Turns the bytes of a help file into a Document, either as RTF or, when the opening bytes do not
 * look like RTF, as plain text. For RTF, Reader pulls tokens from the Lexer one at a time and
 * keeps a stack of group states, whose top says where text goes and how it looks. Characters meant
 * for the document funnel through Char and Append into the paragraph being built, which a
 * paragraph mark or the end of input moves into the document. Fonts and colours are looked up when
 * a run begins, so their tables have to come before the text that uses them. Reaching a limit sets
 * a flag that ends the reading and keeps what was read so far.
 */
#include "rtf/rtf_reader.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "base/text_encoding.h"
#include "rtf/code_page.h"
#include "rtf/rtf_lexer.h"

namespace larkspur::rtf {

namespace {

// A help file names a few fonts. Every font more costs the viewer a pass over all the others
// for each run of text (a thousand took a second to show): text in the ones past these is
// shown in the default font.
constexpr size_t kMaxFonts = 64;
// Entries past this are dropped; text that asks for one of them gets the viewer's colour.
constexpr size_t kMaxColors = 1024;
// Counted in UTF-8 bytes, not characters.
constexpr size_t kMaxFontName = 80;
constexpr int32_t kMaxTwips = 31680;  // 22 inches: anything more is a broken number

// Where the text of a group goes.
enum class Dest : int8_t { Text, Skip, FontTable, ColorTable };

// Holds raw numbers from the file. CurrentFormat resolves them against the tables, so a number
// with no entry does no harm here.
struct CharState {
  int32_t font = -1;  // -1: the document's default font
  int32_t halfPoints = 24;
  bool bold = false, italic = false, underline = false, strike = false, hidden = false;
  int32_t color = 0;  // index into the colour table; 0 is "automatic"
};

// Copied whole when a group opens and dropped when it closes, which is how a closing brace brings
// back the earlier formatting and destination.
struct GroupState {
  Dest dest = Dest::Text;
  CharState chr;
  ParagraphFormat para;
  int32_t uc = 1;  // bytes standing in for each \u character
};

// One font table entry, filled piece by piece until CommitFont stores it.
struct FontEntry {
  std::string name;
  int32_t charset = 0;
};

// Destinations whose text is not part of the document (beyond the starred ones, which are
// all passed over).
bool IsSkippedDestination(std::string_view w) {
  static constexpr std::string_view kSkipped[] = {
      "author",     "buptim",       "comment",
      "creatim",    "doccomm",      "fldinst",
      "footer",     "footerf",      "footerl",
      "footerr",    "footnote",     "ftncn",
      "ftnsep",     "ftnsepc",      "header",
      "headerf",    "headerl",      "headerr",
      "info",       "keywords",     "nonshppict",
      "object",     "objdata",      "operator",
      "pict",       "pn",           "printim",
      "private",    "revtim",       "rxe",
      "stylesheet", "subject",      "tc",
      "title",      "txe",          "xe",
      "filetbl",    "listtable",    "listoverridetable",
      "revtbl",     "rsidtbl",      "themedata",
      "datastore",  "latentstyles", "shp",
      "shpinst",    "sp",           "sn",
      "sv",         "docvar",       "userprops",
      "xmlnstbl",   "pgdsctbl",     "datafield",
      "bkmkstart",  "bkmkend",      "generator",
      "fchars",     "lchars",       "template",
      "hlinkbase",  "mmathPr",      "colorschememapping",
      "pnseclvl",   "background",   "formfield",
      "ud",
  };
  return std::find(std::begin(kSkipped), std::end(kSkipped), w) != std::end(kSkipped);
}

bool IsSymbolFont(const FontEntry& f) {
  // Charset 2 marks a symbol font whatever its name. The rfind at position 0 is a prefix test, so
  // "Wingdings 2" counts as well.
  return f.charset == 2 || f.name == "Symbol" || f.name.rfind("Wingdings", 0) == 0;
}

int32_t ClampTwips(int32_t v) { return std::clamp(v, -kMaxTwips, kMaxTwips); }

class Reader {
 public:
  // The lexer's tokens are views into the input, so the input must outlive the reader.
  Reader(std::string_view input, const ReadLimits& limits) : lexer_(input), limits_(limits) {}

  // Call once: the result is moved out of the reader at the end.
  Document Read() {
    doc_.isRtf = true;
    for (Token t = lexer_.Next(); t.kind != TokenKind::End && !stop_; t = lexer_.Next()) {
      if (skipCount_ > 0 && Swallow(t)) continue;
      Handle(t);
    }
    FinishDocument();
    return std::move(doc_);
  }

 private:
  GroupState& S() { return stack_.back(); }

  // Drops the bytes that stand in for the last \u character. Returns true when nothing of
  // the token is left to handle.
  bool Swallow(Token& t) {
    switch (t.kind) {
      case TokenKind::GroupOpen:
      case TokenKind::GroupClose: skipCount_ = 0; return false;
      case TokenKind::Text: {
        const size_t n = std::min<size_t>(static_cast<size_t>(skipCount_), t.text.size());
        skipCount_ -= static_cast<int32_t>(n);
        t.text.remove_prefix(n);
        return t.text.empty();
      }
      default: --skipCount_; return true;
    }
  }

  void Handle(const Token& t) {
    switch (t.kind) {
      case TokenKind::GroupOpen: OpenGroup(); break;
      case TokenKind::GroupClose: CloseGroup(); break;
      case TokenKind::ControlWord: Word(t); break;
      case TokenKind::ControlSymbol: Symbol(t.symbol); break;
      case TokenKind::HexByte: Byte(t.byte); break;
      case TokenKind::Text: TextBytes(t.text); break;
      case TokenKind::Binary:
      case TokenKind::End: break;
    }
  }

  void OpenGroup() {
    // The first brace starts from the defaults; later groups inherit from the one around them.
    if (stack_.empty()) {
      stack_.push_back(GroupState{});
      return;
    }
    // Groups past the depth limit are only counted. Their content is handled in the deepest state
    // kept, and the count lets CloseGroup match their braces without popping a real group.
    if (stack_.size() >= limits_.maxDepth) {
      ++overflow_;
      return;
    }
    stack_.push_back(S());
  }

  void CloseGroup() {
    if (overflow_ > 0) {
      --overflow_;
      return;
    }
    if (stack_.empty()) return;
    // Stores a name that had no closing ';'. After a ';' the entry is already empty and this does
    // nothing.
    if (S().dest == Dest::FontTable) CommitFont();
    stack_.pop_back();
    formatDirty_ = true;
    if (stack_.empty()) stop_ = true;  // the document's own group has closed: the rest is not RTF
  }

  void Word(const Token& t) {
    if (stack_.empty()) return;  // before the document's group: not part of the text
    const std::string_view w = t.word;
    const int32_t p = t.param;
    GroupState& s = S();

    // Comes first, so nothing inside a skipped group can change the formatting or the tables.
    if (s.dest == Dest::Skip) return;
    if (w == "uc") {
      s.uc = std::clamp(p, 0, 16);
      return;
    }
    if (w == "u") {
      Unicode(p);
      return;
    }
    if (s.dest == Dest::FontTable) return FontTableWord(w, p);
    if (s.dest == Dest::ColorTable) return ColorTableWord(w, p);
    if (DestinationWord(w, s) || HeaderWord(w, p) || BreakOrSpecialCharacter(w)) return;
    if (CharacterFormatWord(t, s.chr)) {
      formatDirty_ = true;
      return;
    }
    ParagraphFormatWord(w, p, s.para);
  }

  // A group that is a destination of its own: the font table, the colour table, or a part of
  // the document this reader skips.
  bool DestinationWord(std::string_view w, GroupState& s) {
    if (w == "fonttbl") {
      s.dest = Dest::FontTable;
      return true;
    }
    if (w == "colortbl") {
      s.dest = Dest::ColorTable;
      // A second colour table replaces the first instead of adding to it, so indexes count from
      // its own start.
      colors_.clear();
      color_ = {};
      return true;
    }
    if (IsSkippedDestination(w)) {
      s.dest = Dest::Skip;
      return true;
    }
    return false;
  }

  // The document's header: its code page and default font.
  bool HeaderWord(std::string_view w, int32_t p) {
    if (w == "ansicpg") {
      codePage_ = p;
      return true;
    }
    if (w == "deff") {
      defaultFont_ = p;
      // Text with font -1 is resolved through the default font, so its format may have changed.
      formatDirty_ = true;
      return true;
    }
    return false;
  }

  // \cell gives a tab and \row ends the paragraph, so a table row comes out as one tabbed line.
  bool BreakOrSpecialCharacter(std::string_view w) {
    if (w == "par" || w == "sect" || w == "page" || w == "row") {
      EndParagraph();
      return true;
    }
    static constexpr std::pair<std::string_view, char32_t> kSpecial[] = {
        {"line", U'\n'},     {"tab", U'\t'},        {"cell", U'\t'},      {"emdash", 0x2014}, {"endash", 0x2013},
        {"emspace", 0x2003}, {"enspace", 0x2002},   {"qmspace", 0x2005},  {"bullet", 0x2022}, {"lquote", 0x2018},
        {"rquote", 0x2019},  {"ldblquote", 0x201C}, {"rdblquote", 0x201D}};
    for (const auto& [name, c] : kSpecial)
      if (w == name) {
        Char(c);
        return true;
      }
    return false;
  }

  // Whether the word set the character formatting.
  static bool CharacterFormatWord(const Token& t, CharState& c) {
    const std::string_view w = t.word;
    const int32_t p = t.param;
    // A switch without a number turns on: \b and \b1 set bold, \b0 clears it.
    const bool on = !t.hasParam || p != 0;
    if (w == "plain") c = CharState{};
    else if (w == "b") c.bold = on;
    else if (w == "i") c.italic = on;
    else if (w == "ul" || w == "uld" || w == "uldb" || w == "ulw" || w == "ulwave" || w == "uldash" || w == "ulth")
      c.underline = on;
    else if (w == "ulnone") c.underline = false;
    else if (w == "strike" || w == "striked") c.strike = on;
    else if (w == "v") c.hidden = on;
    else if (w == "f") c.font = p;
    else if (w == "fs") c.halfPoints = t.hasParam ? std::clamp(p, 2, 800) : 24;
    else if (w == "cf") c.color = p;
    else return false;
    return true;
  }

  // These settings take effect at the paragraph mark, so a word in mid-paragraph still applies to
  // the whole of it.
  static void ParagraphFormatWord(std::string_view w, int32_t p, ParagraphFormat& q) {
    if (w == "pard") q = ParagraphFormat{};
    else if (w == "ql") q.align = Alignment::Left;
    else if (w == "qc") q.align = Alignment::Center;
    else if (w == "qr") q.align = Alignment::Right;
    else if (w == "qj") q.align = Alignment::Justify;
    else if (w == "li") q.leftIndent = ClampTwips(p);
    else if (w == "ri") q.rightIndent = ClampTwips(p);
    else if (w == "fi") q.firstIndent = ClampTwips(p);
    else if (w == "sb") q.spaceBefore = std::clamp(p, 0, kMaxTwips);
    else if (w == "sa") q.spaceAfter = std::clamp(p, 0, kMaxTwips);
    // every other word changes nothing this reader shows
  }

  void FontTableWord(std::string_view w, int32_t p) {
    if (w == "f") {
      // The entry before may lack its ';'. It must be stored under its own number before that
      // number is overwritten.
      CommitFont();
      fontNumber_ = p;
    } else if (w == "fcharset") {
      fontEntry_.charset = p;
    }
  }

  void ColorTableWord(std::string_view w, int32_t p) {
    // Clamped before the cast: \red300 gives 255, where a bare cast would wrap to 44.
    const auto v = static_cast<uint8_t>(std::clamp(p, 0, 255));
    if (w == "red") color_.r = v;
    else if (w == "green") color_.g = v;
    else if (w == "blue") color_.b = v;
    else return;
    // Tells an explicit black, \red0\green0\blue0, from an entry with no colour words, which means
    // automatic.
    colorSet_ = true;
  }

  void Symbol(char ch) {
    if (stack_.empty()) return;
    if (ch == '*') {
      S().dest = Dest::Skip;  // an optional destination: nothing we show
      return;
    }
    switch (ch) {
      case '\\':
      case '{':
      case '}': return Char(static_cast<unsigned char>(ch));
      case '~': return Char(0x00A0);
      case '_': return Char(0x2011);
      default: return;  // \- \: \| and the rest show nothing
    }
  }

  void Unicode(int32_t p) {
    int32_t v = p < 0 ? p + 65536 : p;  // Word writes values above 32767 as negative numbers
    if (v < 0 || v > 0xFFFF) v = 0xFFFD;
    Char(static_cast<char32_t>(v));
    skipCount_ = S().uc;
  }

  // Symbol fonts override the document's code page, since their bytes are pictures, not letters.
  int ByteCodePage() {
    const int32_t f = S().chr.font < 0 ? defaultFont_ : S().chr.font;
    auto it = fonts_.find(f);
    if (it != fonts_.end() && IsSymbolFont(it->second))
      return it->second.name.rfind("Wingdings", 0) == 0 ? kWingdingsCodePage : kSymbolCodePage;
    return codePage_;
  }

  void Byte(uint8_t b) {
    if (stack_.empty()) return;
    if (S().dest == Dest::FontTable) {
      if (b >= 0x20) AppendFontName(DecodeByte(b, codePage_));
      return;
    }
    if (b == '\t') return Char(U'\t');
    if (b < 0x20) return;
    Char(DecodeByte(b, ByteCodePage()));
  }

  void TextBytes(std::string_view text) {
    if (stack_.empty()) return;
    switch (S().dest) {
      case Dest::Skip: return;
      case Dest::FontTable:
        for (char ch : text) {
          if (ch == ';') CommitFont();
          else AppendFontName(DecodeByte(static_cast<uint8_t>(ch), codePage_));
        }
        return;
      case Dest::ColorTable:
        for (char ch : text) {
          if (ch != ';') continue;
          // Empty entries are stored too, to keep the indexes right: ";\red255;" makes entry 0
          // automatic and entry 1 red.
          if (colors_.size() < kMaxColors)
            colors_.push_back(colorSet_ ? std::optional<Color>(color_) : std::nullopt);
          color_ = {};
          colorSet_ = false;
        }
        return;
      case Dest::Text: break;
    }
    // One lookup serves the whole token, as no control word can change the font inside it.
    const int cp = ByteCodePage();
    for (char ch : text) {
      const auto b = static_cast<uint8_t>(ch);
      if (b == '\t') Char(U'\t');
      else if (b >= 0x20) Char(DecodeByte(b, cp));
      // A limit may be reached in mid-token; without this the rest of the token would still be
      // appended.
      if (stop_) return;
    }
  }

  void AppendFontName(char32_t c) {
    // The size is tested before appending, so a name may run slightly past the limit but its last
    // character stays whole.
    if (fontEntry_.name.size() < kMaxFontName) AppendUtf8(fontEntry_.name, c);
  }

  void CommitFont() {
    std::string& n = fontEntry_.name;
    while (!n.empty() && n.back() == ' ') n.pop_back();
    while (!n.empty() && n.front() == ' ') n.erase(n.begin());
    // A full table takes no new numbers, but a number it already has can still be redefined.
    if (!n.empty() && (fonts_.size() < kMaxFonts || fonts_.count(fontNumber_))) fonts_[fontNumber_] = fontEntry_;
    fontEntry_ = {};
  }

  // One character of the document's text, in the current group's format.
  void Char(char32_t c) {
    // The one gate for document text: callers need not check for skipped groups, tables or hidden
    // text themselves.
    if (stack_.empty() || S().dest != Dest::Text || S().chr.hidden) return;
    if (c >= 0xD800 && c <= 0xDBFF) {  // first half of a pair, written as two \u words
      FlushSurrogate();
      highSurrogate_ = c;
      return;
    }
    if (c >= 0xDC00 && c <= 0xDFFF) {
      // The halves 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600. A second half on its
      // own becomes U+FFFD.
      c = highSurrogate_ ? 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (c - 0xDC00) : kReplacementChar;
      highSurrogate_ = 0;
    } else {
      FlushSurrogate();
    }
    Append(c);
  }

  // A first half still waiting when something else follows has lost its partner and shows as
  // U+FFFD.
  void FlushSurrogate() {
    if (!highSurrogate_) return;
    highSurrogate_ = 0;
    Append(kReplacementChar);
  }

  void Append(char32_t c) {
    if (formatDirty_ || para_.runs.empty()) {
      CharFormat f = CurrentFormat();
      // Formatting that was changed and changed back, or set to what it was, continues the same
      // run.
      if (para_.runs.empty() || !(para_.runs.back().format == f)) {
        if (++runCount_ > limits_.maxRuns) return Truncate();
        para_.runs.push_back(TextRun{{}, std::move(f)});
      }
      formatDirty_ = false;
    }
    std::string& text = para_.runs.back().text;
    const size_t before = text.size();
    AppendUtf8(text, c);
    // Counted after the append, so the character that crosses the limit is kept whole.
    textBytes_ += text.size() - before;
    if (textBytes_ > limits_.maxTextBytes) Truncate();
  }

  CharFormat CurrentFormat() const {
    // Used when the document's group has closed and FinishDocument still flushes a waiting
    // surrogate.
    static const CharState kPlain;
    const CharState& c = stack_.empty() ? kPlain : stack_.back().chr;
    CharFormat f;
    auto it = fonts_.find(c.font < 0 ? defaultFont_ : c.font);
    // text in a symbol font has been decoded to Unicode already; the font itself is not wanted
    if (it != fonts_.end() && !IsSymbolFont(it->second)) f.font = it->second.name;
    f.size = c.halfPoints / 2.0;
    f.bold = c.bold;
    f.italic = c.italic;
    f.underline = c.underline;
    f.strike = c.strike;
    // Index 0, a negative one or one past the table leaves the colour unset.
    if (c.color > 0 && static_cast<size_t>(c.color) < colors_.size())
      f.color = colors_[static_cast<size_t>(c.color)];
    return f;
  }

  // \par and its kin: the paragraph takes the paragraph format in force at its mark.
  void EndParagraph() {
    if (S().dest != Dest::Text) return;
    // Has to come before the paragraph is pushed, or the waiting half would land in the next one.
    FlushSurrogate();
    para_.format = S().para;
    if (para_.runs.empty()) {  // a blank line keeps its font's height
      if (++runCount_ > limits_.maxRuns) return Truncate();
      para_.runs.push_back(TextRun{{}, CurrentFormat()});
    }
    PushParagraph();
  }

  // The text after the last mark, when the file ends without one.
  void FinishDocument() {
    FlushSurrogate();
    // A file that ends with a paragraph mark gets no extra empty paragraph.
    if (para_.runs.empty()) return;
    if (!stack_.empty() && S().dest == Dest::Text) para_.format = S().para;
    PushParagraph();
  }

  void PushParagraph() {
    if (doc_.paragraphs.size() >= limits_.maxParagraphs) return Truncate();
    doc_.paragraphs.push_back(std::move(para_));
    para_ = Paragraph{};
    formatDirty_ = true;
  }

  // Only sets flags: the caller must return by itself, and Read leaves its loop at the next check.
  void Truncate() {
    doc_.truncated = true;
    stop_ = true;
  }

  Lexer lexer_;
  ReadLimits limits_;
  Document doc_;
  Paragraph para_;
  // Empty before the first brace and after the document's own group closes; S() must not be called
  // then.
  std::vector<GroupState> stack_;
  size_t overflow_ = 0;
  bool stop_ = false;
  // Set when the format may have changed, which saves Append from building a CharFormat for each
  // character.
  bool formatDirty_ = true;
  int32_t skipCount_ = 0;
  char32_t highSurrogate_ = 0;
  // This and the run count cover the whole document, not one paragraph.
  size_t textBytes_ = 0;
  size_t runCount_ = 0;
  int codePage_ = 1252;
  int32_t defaultFont_ = 0;
  std::map<int32_t, FontEntry> fonts_;
  int32_t fontNumber_ = 0;
  FontEntry fontEntry_;
  std::vector<std::optional<Color>> colors_;
  Color color_;
  bool colorSet_ = false;
};

Document ReadPlainText(std::string_view input, const ReadLimits& limits) {
  Document doc;
  // Decided once for the whole input: a single invalid sequence makes all of it read as
  // Windows-1252.
  const bool utf8 = IsValidUtf8(input);
  Paragraph para;
  // The paragraph being built holds one run from the start, so runs.back() below is valid even for
  // a blank line.
  para.runs.push_back({});
  size_t bytes = 0;
  auto push = [&] {
    if (doc.paragraphs.size() >= limits.maxParagraphs) {
      doc.truncated = true;
      return false;
    }
    doc.paragraphs.push_back(std::move(para));
    para = Paragraph{};
    para.runs.push_back({});
    return true;
  };
  for (size_t i = 0; i < input.size(); ++i) {
    const auto b = static_cast<uint8_t>(input[i]);
    if (b == '\n') {
      if (!push()) return doc;
      continue;
    }
    if (b < 0x20 && b != '\t') continue;  // CR and other control bytes
    std::string& t = para.runs.back().text;
    const size_t before = t.size();
    if (utf8 || b < 0x80) t += static_cast<char>(b);
    else AppendUtf8(t, DecodeByte(b, 1252));
    bytes += t.size() - before;
    if (bytes > limits.maxTextBytes) {
      doc.truncated = true;
      break;
    }
  }
  // Keeps a last line without a line end, while "a\n" still gives one paragraph, not two.
  if (!para.runs.back().text.empty()) push();
  return doc;
}

}  // namespace

bool LooksLikeRtf(std::string_view input) {
  if (input.substr(0, 3) == "\xEF\xBB\xBF") input.remove_prefix(3);
  while (!input.empty() &&
         (input.front() == ' ' || input.front() == '\t' || input.front() == '\r' || input.front() == '\n'))
    input.remove_prefix(1);
  return input.substr(0, 5) == "{\\rtf";
}

Document ReadRtf(std::string_view input, const ReadLimits& limits) {
  if (!LooksLikeRtf(input)) return ReadPlainText(input, limits);
  // A byte order mark or blanks before the first brace are still in the input; the reader drops
  // them because no group is open yet.
  return Reader(input, limits).Read();
}

}  // namespace larkspur::rtf
