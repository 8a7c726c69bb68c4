#pragma once

#include "report/Workbook.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace holecraft {

/// Writes the bytes as the file at `path`, replacing it whole or not at all; what went
/// wrong, in words for the user ("The report could not be saved as ...: the file is
/// read-only. No file was changed."), or nothing.
[[nodiscard]] std::optional<QString> SaveBytes(const QString& path, const QByteArray& bytes);

/// Why a workbook could not be written, in words for the user.
QString WorkbookProblemText(const report::WorkbookProblem& problem);

} // namespace holecraft
