#include "storage/record.h"

#include <optional>

#include "base/errors.h"
#include "base/text_encoding.h"

namespace larkspur {

// ---------------------------------------------------------------------------------------
// Writing

void RecordWriter::Separate() {
  if (!first_) line_ += ',';
  first_ = false;
}

RecordWriter& RecordWriter::Number(int16_t n) {
  Separate();
  line_ += std::to_string(n);
  return *this;
}

RecordWriter& RecordWriter::Flag(larkspur::Flag f) {
  Separate();
  line_ += IsYes(f) ? "#TRUE#" : "#FALSE#";
  return *this;
}

RecordWriter& RecordWriter::Text(std::string_view s) {
  // Written unchanged, as the game always has: the file stays readable by older copies.
  Separate();
  line_ += '"';
  line_ += s;
  line_ += '"';
  return *this;
}

std::string RecordWriter::Line() const { return line_ + "\r\n"; }

// ---------------------------------------------------------------------------------------
// Text encoding

std::string DecodeDataText(std::string_view bytes) {
  // A file saved as "Unicode" by a Windows editor is UTF-16 behind its byte-order mark.
  if (bytes.starts_with("\xFF\xFE")) return Utf16ToUtf8(bytes.substr(2), /*bigEndian=*/false);
  if (bytes.starts_with("\xFE\xFF")) return Utf16ToUtf8(bytes.substr(2), /*bigEndian=*/true);
  // Files from older copies of the game were written in the system's 8-bit code page; a file
  // that is not UTF-8 as a whole is taken to be one of those.
  if (IsValidUtf8(bytes)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char ch : bytes) {
    AppendUtf8(out, Cp1252CodePoint(static_cast<uint8_t>(ch)));
  }
  return out;
}

// ---------------------------------------------------------------------------------------
// Reading

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Splits the data into fields. Commas and line ends separate fields; blanks and line ends
// before a field are skipped, so fields may stand on separate lines, and a comma at the end of
// a line does not make an empty field. An unquoted field ends at the next comma or line end.
//
// Texts are written between quotes without any escape, so a name may itself hold a quote or a
// line break. Rule: a quoted field ends at the first later quote that is followed, after
// optional blanks, by a comma, a line end or the end of the data; any other quote, and any line
// break before that closing quote, belongs to the text. A quoted field with no such quote runs
// to the end of its line. So `"Jo "Bo" Smith"` reads as Jo "Bo" Smith, and a name written with
// a line break reads back whole; only a name holding a quote directly before a comma or a line
// end cannot come back as one field.
class FieldScanner {
 public:
  explicit FieldScanner(std::string_view s) : s_(s) {}

  std::optional<std::string_view> Next() {
    while (pos_ < s_.size() && (IsBlank(s_[pos_]) || IsLineEnd(s_[pos_]))) ++pos_;
    if (pos_ >= s_.size()) return std::nullopt;
    return s_[pos_] == '"' ? Quoted() : Unquoted();
  }

 private:
  std::string_view Quoted() {
    const size_t start = pos_ + 1;
    for (size_t q = s_.find('"', start); q != std::string_view::npos; q = s_.find('"', q + 1)) {
      size_t after = q + 1;
      while (after < s_.size() && IsBlank(s_[after])) ++after;
      if (after == s_.size() || s_[after] == ',' || IsLineEnd(s_[after])) {
        pos_ = after;
        SkipComma();
        return s_.substr(start, q - start);
      }
    }
    size_t end = start;
    while (end < s_.size() && !IsLineEnd(s_[end])) ++end;
    pos_ = end;
    return s_.substr(start, end - start);
  }

  std::string_view Unquoted() {
    const size_t start = pos_;
    while (pos_ < s_.size() && s_[pos_] != ',' && !IsLineEnd(s_[pos_])) ++pos_;
    const std::string_view text = s_.substr(start, pos_ - start);
    SkipComma();
    return text;
  }

  void SkipComma() {
    if (pos_ < s_.size() && s_[pos_] == ',') ++pos_;
  }

  std::string_view s_;
  size_t pos_ = 0;
};

std::string_view Trim(std::string_view t) {
  while (!t.empty() && IsBlank(t.front())) t.remove_prefix(1);
  while (!t.empty() && IsBlank(t.back())) t.remove_suffix(1);
  return t;
}

// A short, printable piece of a bad field for the message.
std::string Excerpt(std::string_view t) {
  constexpr size_t kMax = 24;
  bool cut = false;
  if (t.size() > kMax) {
    size_t n = kMax;
    while (n > 0 && (static_cast<unsigned char>(t[n]) & 0xC0) == 0x80) --n;  // whole characters
    t = t.substr(0, n);
    cut = true;
  }
  std::string out = "\"";
  for (char c : t) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? '?' : c;
  if (cut) out += "...";
  return out + "\"";
}

enum class NumberResult { Ok, NotANumber, OutOfRange };

// Optional sign, then decimal digits only: "+5" and "007" are fine, "1e3", "12abc", "3.5" and
// the empty field are not numbers.
NumberResult ParseNumber(std::string_view t, int16_t& value) {
  t = Trim(t);
  bool negative = false;
  if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
    negative = t.front() == '-';
    t.remove_prefix(1);
  }
  if (t.empty()) return NumberResult::NotANumber;
  int32_t magnitude = 0;
  bool tooBig = false;
  for (char c : t) {
    if (c < '0' || c > '9') return NumberResult::NotANumber;
    if (!tooBig) {
      magnitude = magnitude * 10 + (c - '0');
      if (magnitude > 32768) tooBig = true;
    }
  }
  const int32_t v = negative ? -magnitude : magnitude;
  if (tooBig || v > 32767) return NumberResult::OutOfRange;
  value = static_cast<int16_t>(v);
  return NumberResult::Ok;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (x != b[i]) return false;
  }
  return true;
}

// #TRUE#/#FALSE# as written, True/False in any case, or -1/0.
bool ParseFlag(std::string_view t, int16_t& value) {
  t = Trim(t);
  if (EqualsNoCase(t, "#TRUE#") || EqualsNoCase(t, "TRUE")) {
    value = kYes;
    return true;
  }
  if (EqualsNoCase(t, "#FALSE#") || EqualsNoCase(t, "FALSE")) {
    value = kNo;
    return true;
  }
  int16_t n = 0;
  if (ParseNumber(t, n) == NumberResult::Ok && (n == kYes || n == kNo)) {
    value = n;
    return true;
  }
  return false;
}

std::string FieldPlace(size_t index, std::string_view source) {
  return "field " + std::to_string(index + 1) + " of " + std::string(source);
}

}  // namespace

std::vector<FieldValue> ParseRecord(std::string_view bytes, std::span<const FieldKind> layout,
                                    std::string_view source) {
  if (bytes.size() > kMaxDataFileSize) {
    throw GameError(err::kPathFileAccess, "Path/File access error: " + std::string(source) + " is larger than " +
                                              std::to_string(kMaxDataFileSize) +
                                              " bytes and cannot be a data file");
  }
  const std::string text = DecodeDataText(bytes);
  std::string_view rest = text;
  if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);

  FieldScanner scanner(rest);
  std::vector<FieldValue> values;
  values.reserve(layout.size());
  for (size_t i = 0; i < layout.size(); ++i) {
    const std::optional<std::string_view> field = scanner.Next();
    if (!field) {
      throw GameError(err::kInputPastEnd, "Input past end of file: " + std::string(source) + " ends after " +
                                              std::to_string(i) + " of its " + std::to_string(layout.size()) +
                                              " fields");
    }
    FieldValue v;
    switch (layout[i]) {
      case FieldKind::Text: v.text = std::string(*field); break;
      case FieldKind::Number:
        switch (ParseNumber(*field, v.number)) {
          case NumberResult::Ok: break;
          case NumberResult::NotANumber:
            throw GameError(err::kTypeMismatch,
                            "Type mismatch: " + FieldPlace(i, source) + " is not a number: " + Excerpt(*field));
          case NumberResult::OutOfRange:
            throw GameError(err::kOverflow, "Overflow: " + FieldPlace(i, source) +
                                                " is outside -32768 to 32767: " + Excerpt(*field));
        }
        break;
      case FieldKind::Flag:
        if (!ParseFlag(*field, v.number)) {
          throw GameError(err::kTypeMismatch, "Type mismatch: " + FieldPlace(i, source) +
                                                  " is not #TRUE# or #FALSE#: " + Excerpt(*field));
        }
        break;
    }
    values.push_back(std::move(v));
  }
  return values;
}

}  // namespace larkspur
