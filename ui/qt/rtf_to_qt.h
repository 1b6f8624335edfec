#pragma once
// The help file's document, as the RTF reader gives it, in a QTextDocument.

#include <QTextDocument>

#include "rtf/rtf_document.h"

namespace larkspur {

// Replaces the contents of `out` with `doc`. Runs without a font of their own take
// `defaultFamily`. Every text is inserted as plain text: nothing in the file is read as markup
// or as a link. Returns false when the text was cut short because Qt could not lay out the
// rest (it would grow millions of pixels tall).
bool FillTextDocument(const rtf::Document& doc, QTextDocument& out,
                      const QString& defaultFamily = "Times New Roman");

}  // namespace larkspur
