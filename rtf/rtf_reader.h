#pragma once
// Reads rich text (RTF) into a Document. Only text and its look are read: pictures, objects,
// field codes and every other destination are passed over, and nothing a file names is ever
// fetched or run. Input that is not RTF is read as plain text. Broken input gives whatever
// could be read: nesting depth, numbers and the document's size are bounded and the reader
// looks at every byte once.

#include <string>
#include <string_view>

#include "rtf/rtf_document.h"

namespace larkspur::rtf {

struct ReadLimits {
  size_t maxDepth = 256;           // deeper groups share the state of the deepest kept one
  size_t maxTextBytes = 8u << 20;  // UTF-8 text in all runs together
  size_t maxParagraphs = 200'000;
  size_t maxRuns = 500'000;
};

Document ReadRtf(std::string_view input, const ReadLimits& limits = {});

// True when `input` starts like a rich-text file ("{\rtf", after blanks or a UTF-8 mark).
bool LooksLikeRtf(std::string_view input);

}  // namespace larkspur::rtf
