#include "storage/names.h"

#include "base/text_encoding.h"
#include "storage/record.h"

namespace larkspur {

// Names2.dat at its largest: four names of four-byte characters, their quotes, three commas
// and the line end. Whatever the game writes, its reader takes back.
static_assert(4 * (kMaxNameLength * 4 + 2) + 3 + 2 <= kMaxDataFileSize);

namespace {

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029; }

bool OpensQuote(char32_t before) {
  switch (before) {
    case 0:
    case ' ':
    case 0xA0:
    case '(':
    case '[':
    case '{':
    case 0x201C:
    case 0x2018: return true;
    default: return false;
  }
}

}  // namespace

std::string TidyName(std::string_view text) {
  // Names are written between quotes with no escape, so a straight quote before a comma would
  // end the field early and move the other names; a name never holds one.
  std::string out;
  size_t kept = 0;
  char32_t before = 0;
  for (char32_t c : DecodeUtf8(text)) {
    if (kept == kMaxNameLength) break;
    if (IsControl(c)) {
      before = ' ';  // a tab or line break parted words: a quote after it opens
      continue;
    }
    if (c == '"') c = OpensQuote(before) ? 0x201C : 0x201D;
    AppendUtf8(out, c);
    before = c;
    ++kept;
  }
  return out;
}

std::string NameFromFile(std::string_view text) {
  std::u32string name;
  for (char32_t c : DecodeUtf8(text)) {
    if (name.size() == kMaxNameLength) break;
    if (!IsControl(c)) name += c;
  }
  // The file's reader ends a field at a straight quote that stands, after blanks, before a
  // comma. A dropped control character can leave one so, and the name would then be read back
  // as two; that quote, and only that one, becomes a closing quote.
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] != '"') continue;
    size_t j = i + 1;
    while (j < name.size() && name[j] == ' ') ++j;
    if (j < name.size() && name[j] == ',') name[i] = 0x201D;
  }
  std::string out;
  for (char32_t c : name) AppendUtf8(out, c);
  return out;
}

}  // namespace larkspur
