#pragma once
// The record form shared by the four data files: one line of fields separated by commas and
// ended by CR LF; numbers in plain decimal, flags as #TRUE#/#FALSE#, texts between double
// quotes written unchanged (no escapes).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/game_state.h"

namespace larkspur {

// No data file is anywhere near this; anything bigger is not one of ours.
inline constexpr size_t kMaxDataFileSize = size_t{64} * 1024;

enum class FieldKind { Number, Flag, Text };

// One field as read: `number` for numbers and flags (flags as -1/0), `text` for texts.
struct FieldValue {
  int16_t number = 0;
  std::string text;
  bool operator==(const FieldValue&) const = default;
};

// Builds one record line.
class RecordWriter {
 public:
  RecordWriter& Number(int16_t n);
  RecordWriter& Flag(larkspur::Flag f);
  RecordWriter& Text(std::string_view s);
  // The fields joined by commas, ended by CR LF.
  std::string Line() const;

 private:
  std::string line_;
  bool first_ = true;
  void Separate();
};

// Reads the fields of `layout` from a whole file's bytes, in order. Extra fields after the
// last one are ignored. Throws GameError (62 too short, 13 not a number/flag, 6 outside the
// 16-bit range, 75 too large) with a description naming `source`. All or nothing: either
// every field comes back or the call throws.
std::vector<FieldValue> ParseRecord(std::string_view bytes, std::span<const FieldKind> layout,
                                    std::string_view source);

// `bytes` as UTF-8: UTF-16 after a byte-order mark (the mark dropped), unchanged when
// already valid UTF-8, otherwise read as Windows-1252.
std::string DecodeDataText(std::string_view bytes);

}  // namespace larkspur
