// Feeds arbitrary bytes to the data files' record reader, in each of the four files' layouts.
// Besides not crashing, the reader must either give every field or throw one of its own
// errors, give only UTF-8 texts and -1/0 flags, and read back what the writer writes. The
// names the game takes from an accepted Names2.dat, written back as the game writes them, must
// make a file the reader accepts and that gives the same four names, every time. A score sheet
// read from the bytes is refused with one of the reader's errors, or gives rows that write a
// file within the size limit that reads back as the same rows.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/errors.h"
#include "base/text_encoding.h"
#include "storage/names.h"
#include "storage/record.h"
#include "storage/score_sheet_file.h"

using larkspur::FieldKind;
using larkspur::FieldValue;

namespace {

const std::vector<FieldKind> kLayouts[] = {
    {FieldKind::Number, FieldKind::Number, FieldKind::Flag},               // SaveGame.dat
    {FieldKind::Text, FieldKind::Text, FieldKind::Text, FieldKind::Text},  // Names2.dat
    {FieldKind::Number, FieldKind::Number},                                // Points.dat
    {FieldKind::Flag},                                                     // Welcome.dat
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The unescaped form cannot carry a quote that stands, after blanks, before a comma or a line
// end: such a quote ends the field when read.
bool SurvivesQuoting(const std::string& t) {
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] != '"') continue;
    size_t j = i + 1;
    while (j < t.size() && IsBlank(t[j])) ++j;
    if (j < t.size() && (t[j] == ',' || t[j] == '\r' || t[j] == '\n')) return false;
  }
  return true;
}

std::string Write(const std::vector<FieldKind>& layout, const std::vector<FieldValue>& v) {
  larkspur::RecordWriter w;
  for (size_t i = 0; i < layout.size(); ++i) {
    switch (layout[i]) {
      case FieldKind::Number: w.Number(v[i].number); break;
      case FieldKind::Flag: w.Flag(v[i].number); break;
      case FieldKind::Text: w.Text(v[i].text); break;
    }
  }
  return w.Line();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const auto& layout : kLayouts) {
    std::vector<FieldValue> values;
    try {
      values = larkspur::ParseRecord(bytes, layout, "Fuzz.dat");
    } catch (const larkspur::GameError& e) {
      const int n = e.Number();
      if (n != 6 && n != 13 && n != 62 && n != 75) __builtin_trap();
      if (std::string_view(e.Description()).find("Fuzz.dat") == std::string_view::npos) __builtin_trap();
      continue;
    }
    if (values.size() != layout.size()) __builtin_trap();
    bool roundTrips = true;
    for (size_t i = 0; i < layout.size(); ++i) {
      if (layout[i] == FieldKind::Flag && values[i].number != -1 && values[i].number != 0) __builtin_trap();
      if (layout[i] == FieldKind::Text) {
        if (!larkspur::IsValidUtf8(values[i].text)) __builtin_trap();
        roundTrips = roundTrips && SurvivesQuoting(values[i].text);
      }
    }
    if (layout.size() == 4 && layout[0] == FieldKind::Text) {
      std::vector<FieldValue> names(4);
      for (size_t i = 0; i < 4; ++i) names[i].text = larkspur::NameFromFile(values[i].text);
      const std::string file = Write(layout, names);
      if (file.size() > larkspur::kMaxDataFileSize) __builtin_trap();
      std::vector<FieldValue> again;
      try {
        again = larkspur::ParseRecord(file, layout, "Fuzz.dat");
      } catch (const larkspur::GameError&) {
        __builtin_trap();
      }
      for (size_t i = 0; i < 4; ++i)
        if (larkspur::NameFromFile(again[i].text) != names[i].text) __builtin_trap();
    }
    const std::string line = Write(layout, values);
    if (roundTrips && line.size() <= larkspur::kMaxDataFileSize) {
      if (larkspur::ParseRecord(line, layout, "Fuzz.dat") != values) __builtin_trap();
    }
  }
  try {
    const std::vector<larkspur::ScoreSheetRow> rows = larkspur::ParseScoreSheet(std::string(bytes), "Fuzz.dat");
    if (rows.size() > larkspur::kMaxScoreSheetRows) __builtin_trap();
    const std::string file = larkspur::ScoreSheetText(rows);
    if (file.size() > larkspur::kMaxDataFileSize) __builtin_trap();
    try {
      if (larkspur::ParseScoreSheet(file, "Again.dat") != rows) __builtin_trap();
    } catch (const larkspur::GameError&) {
      __builtin_trap();
    }
  } catch (const larkspur::GameError& e) {
    const int n = e.Number();
    if (n != 5 && n != 6 && n != 13 && n != 62 && n != 75) __builtin_trap();
    if (std::string_view(e.Description()).find("Fuzz.dat") == std::string_view::npos) __builtin_trap();
  }
  return 0;
}
