#include "rtf/rtf_lexer.h"

namespace larkspur::rtf {

namespace {
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
Token Make(TokenKind kind) {
  Token t;
  t.kind = kind;
  return t;
}
Token MakeText(TokenKind kind, std::string_view text) {
  Token t;
  t.kind = kind;
  t.text = text;
  return t;
}
}  // namespace

Token Lexer::Next() {
  while (pos_ < in_.size()) {
    const char c = in_[pos_];
    switch (c) {
      case '{': ++pos_; return Make(TokenKind::GroupOpen);
      case '}': ++pos_; return Make(TokenKind::GroupClose);
      case '\\': {
        Token t = ReadControl();
        if (t.kind != TokenKind::End) return t;
        continue;  // a broken escape: read on
      }
      case '\r':
      case '\n':
      case '\0':
        ++pos_;  // line ends in the file are not text
        continue;
      default: {
        const size_t start = pos_;
        while (pos_ < in_.size()) {
          const char d = in_[pos_];
          if (d == '{' || d == '}' || d == '\\' || d == '\r' || d == '\n' || d == '\0') break;
          ++pos_;
        }
        return MakeText(TokenKind::Text, in_.substr(start, pos_ - start));
      }
    }
  }
  return {};
}

// At a backslash. Returns End for an escape that stands for nothing (the caller reads on).
Token Lexer::ReadControl() {
  ++pos_;
  if (pos_ >= in_.size()) return {};
  const char c = in_[pos_];

  if (c == '\'') {
    ++pos_;
    if (pos_ + 2 <= in_.size()) {
      const int hi = HexValue(in_[pos_]);
      const int lo = HexValue(in_[pos_ + 1]);
      if (hi >= 0 && lo >= 0) {
        pos_ += 2;
        Token t = Make(TokenKind::HexByte);
        t.byte = static_cast<uint8_t>(hi * 16 + lo);
        return t;
      }
    }
    // a truncated or garbled escape: drop it and the hex digit it may have had
    if (pos_ < in_.size() && HexValue(in_[pos_]) >= 0) ++pos_;
    return {};
  }

  if (!IsLetter(c)) {
    ++pos_;
    // a backslash before a line end is a paragraph mark
    Token t = Make(TokenKind::ControlSymbol);
    t.symbol = c;
    if (c == '\r' || c == '\n') {
      t.kind = TokenKind::ControlWord;
      t.word = "par";
    }
    return t;
  }

  const size_t start = pos_;
  while (pos_ < in_.size() && IsLetter(in_[pos_])) ++pos_;
  Token t = Make(TokenKind::ControlWord);
  if (pos_ - start <= kMaxWordLength) t.word = in_.substr(start, pos_ - start);

  bool negative = false;
  if (pos_ + 1 < in_.size() && in_[pos_] == '-' && IsDigit(in_[pos_ + 1])) {
    negative = true;
    ++pos_;
  }
  if (pos_ < in_.size() && IsDigit(in_[pos_])) {
    int64_t v = 0;
    while (pos_ < in_.size() && IsDigit(in_[pos_])) {
      if (v < kMaxParam) v = v * 10 + (in_[pos_] - '0');
      ++pos_;
    }
    if (v > kMaxParam) v = kMaxParam;
    t.hasParam = true;
    t.param = static_cast<int32_t>(negative ? -v : v);
  }
  if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;  // the delimiting blank belongs to the word

  if (t.word == "bin") {
    // binary data of the given length follows, braces and backslashes included
    const size_t want = t.param > 0 ? static_cast<size_t>(t.param) : 0;
    const size_t len = want < in_.size() - pos_ ? want : in_.size() - pos_;
    Token b = MakeText(TokenKind::Binary, in_.substr(pos_, len));
    pos_ += len;
    return b;
  }
  return t;
}

}  // namespace larkspur::rtf
