/*
 * Writes a report's bytes through ReplaceFile and turns each kind of failure into a sentence for
 * the user, with a second function that words a workbook's problem in the same way.
 */
#include "ui/SaveBytes.h"

#include "files/ReplaceFile.h"

#include "ui/WindowWords.h"
#include <string_view>

namespace holecraft {

std::optional<QString> SaveBytes(const QString& path, const QByteArray& bytes) {
    const auto saved =
        ReplaceFile(path.toStdString(), std::string_view(bytes.constData(), bytes.size()));
    if (saved) {
        return std::nullopt;
    }
    const ReplaceFailure& failure = saved.Error();
    QString reason;
    switch (failure.kind) {
    case ReplaceFailure::Kind::ReadOnly:
        reason = Tr("the file is read-only");
        break;
    case ReplaceFailure::Kind::FolderNotWritable:
        reason = Tr("the folder \"%1\" does not let you make files in it")
                     .arg(QString::fromStdString(failure.folder));
        break;
    case ReplaceFailure::Kind::FolderMissing:
        reason = Tr("there is no folder \"%1\"").arg(QString::fromStdString(failure.folder));
        break;
    // The system's own reason goes into the sentence as it stands, without Tr.
    case ReplaceFailure::Kind::System:
        reason = QString::fromStdString(failure.reason);
        break;
    }
    // Both places are filled in one call, so a path that itself holds "%2" is not taken for a
    // place to fill.
    return Tr("The report could not be saved as \"%1\": %2. No file was changed.")
        .arg(path, reason);
}

QString WorkbookProblemText(const report::WorkbookProblem& problem) {
    return Tr("The workbook could not be written: %1. No file was changed.")
        .arg(QString::fromStdString(problem.reason));
}

} // namespace holecraft
