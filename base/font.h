#pragma once
// A font as the game's forms name it: the view maps it to a real font.

#include <string>

namespace larkspur {

struct FontSpec {
  std::string Name = "Times New Roman";
  double Size = 11.25;  // points
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
};

// A font of the design in a few words: most of the forms use the game's Times New Roman.
inline FontSpec MakeFont(double size, bool bold, bool italic = false, bool underline = false,
                         const char* name = "Times New Roman") {
  return FontSpec{name, size, bold, italic, underline};
}

}  // namespace larkspur
