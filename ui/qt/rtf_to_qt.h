#pragma once
// The help file's document, as the RTF reader gives it, in a QTextDocument.

#include <QTextDocument>

#include "rtf/rtf_document.h"

namespace larkspur {

// Replaces the contents of `out` with `doc`. Runs without a font of their own take
// `defaultFamily`. Every text is inserted as plain text: nothing in the file is read as markup
// or as a link.
void FillTextDocument(const rtf::Document& doc, QTextDocument& out, const QString& defaultFamily = "Times New Roman");

}  // namespace larkspur
