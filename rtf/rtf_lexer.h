#pragma once
// Splits rich text into its tokens: group braces, control words with their numbers,
// control symbols, hex-escaped bytes, plain text and \bin data. Every byte is looked at once,
// numbers saturate instead of overflowing, and a broken escape at the end simply stops.

#include <cstdint>
#include <string_view>

namespace larkspur::rtf {

enum class TokenKind : int8_t {
  End,
  GroupOpen,      // {
  GroupClose,     // }
  ControlWord,    // \word or \wordN
  ControlSymbol,  // \ and one non-letter (not ')
  HexByte,        // \'hh
  Text,           // a stretch of plain bytes
  Binary,         // the bytes after \binN
};

struct Token {
  TokenKind kind = TokenKind::End;
  std::string_view word;  // ControlWord: its letters (empty when too long to be a real word)
  bool hasParam = false;
  int32_t param = 0;      // ControlWord number, saturated to +-kMaxParam
  char symbol = 0;        // ControlSymbol
  uint8_t byte = 0;       // HexByte
  std::string_view text;  // Text and Binary
};

class Lexer {
 public:
  static constexpr int32_t kMaxParam = 2'000'000'000;
  static constexpr size_t kMaxWordLength = 32;

  explicit Lexer(std::string_view input) : in_(input) {}

  Token Next();
  size_t Position() const { return pos_; }

 private:
  Token ReadControl();
  std::string_view in_;
  size_t pos_ = 0;
};

}  // namespace larkspur::rtf
