// Feeds arbitrary bytes to the help window's RTF reader. Besides crashes and hangs it checks
// what every reader of the document relies on: well-formed UTF-8, sane font sizes and
// indents, and a document no larger than its limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/text_encoding.h"
#include "rtf/rtf_reader.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace larkspur::rtf;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const ReadLimits limits;
  const Document doc = ReadRtf(input, limits);

  Check(doc.paragraphs.size() <= limits.maxParagraphs);
  size_t bytes = 0;
  for (const Paragraph& p : doc.paragraphs) {
    Check(p.format.leftIndent >= -31680 && p.format.leftIndent <= 31680);
    Check(p.format.firstIndent >= -31680 && p.format.firstIndent <= 31680);
    Check(p.format.spaceBefore >= 0 && p.format.spaceAfter >= 0);
    for (const TextRun& r : p.runs) {
      Check(larkspur::IsValidUtf8(r.text));
      Check(larkspur::IsValidUtf8(r.format.font));
      Check(r.format.size >= 1.0 && r.format.size <= 400.0);
      bytes += r.text.size();
    }
  }
  // every output byte comes from at least a quarter of an input byte (\u escapes grow most)
  Check(bytes <= limits.maxTextBytes + 4);
  Check(bytes <= 4 * size + 4);
  return 0;
}
