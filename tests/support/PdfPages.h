#pragma once

#include <QString>

namespace holecraft::testing {

/// Pages of a PDF file, by poppler's pdfinfo; -1 when it cannot be read.
int PdfPageCount(const QString& pdf);

/// The text of a PDF file, or of its page `page` (from 1), line for line as laid out, by
/// poppler's pdftotext; empty when it cannot be read.
QString PdfText(const QString& pdf, int page = 0);

} // namespace holecraft::testing
