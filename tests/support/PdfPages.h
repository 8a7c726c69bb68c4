#pragma once

#include <QString>

namespace holecraft::testing {

/// Pages of a PDF file, by poppler's pdfinfo; -1 when it cannot be read.
int PdfPageCount(const QString& pdf);

} // namespace holecraft::testing
