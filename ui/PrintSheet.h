#pragma once

#include <QString>

#include <optional>

class QFont;
class QPrinter;
class QWidget;

namespace holecraft {

/// Prints an image of the sheet window, as drawn now, on the default printer, as a job of
/// the given title: scaled to fit the printable area with its proportions kept, and
/// centred. Returns what went wrong, in words for the user, or nothing when the job was
/// handed to the printer.
[[nodiscard]] std::optional<QString> PrintSheet(QWidget& sheetWindow, const QString& title);

/// The same onto a printer that is already set up (a PDF file, say).
[[nodiscard]] std::optional<QString> PrintSheetOn(QPrinter& printer, QWidget& sheetWindow);

/// Prints a text in the font where the user chooses in the print dialog ("printReportDialog":
/// printer, copies, a PDF file), the default printer offered first, as a job of the given
/// title, over as many pages as it needs, each line as it stands; what went wrong, or nothing
/// (also when the user cancelled).
[[nodiscard]] std::optional<QString> PrintText(QWidget* parent, const QString& text,
                                               const QFont& font, const QString& title);
[[nodiscard]] std::optional<QString> PrintTextOn(QPrinter& printer, const QString& text,
                                                 const QFont& font);

} // namespace holecraft
