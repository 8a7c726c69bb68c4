/*
 * Takes bytes to a file the user picks and text to the clipboard, and words what fails for the
 * user. A save goes from the shape to an extension and a filter, then to a chooser, then to
 * SaveBytes. Problems end in tellUser, which passes them on with the message handler kept here.
 */
#include "ui/ReportCommands.h"

#include "ui/SaveBytes.h"

#include "text/Worded.h"
#include "ui/WindowWords.h"
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>

namespace holecraft {

namespace {

struct Shape {
    const char* extension;
    const char* filter;
};

Shape ShapeOf(SavedAs shape) {
    switch (shape) {
    case SavedAs::Text:
        return {".txt", ForTranslation("Text files (*.txt);;All files (*)")};
    case SavedAs::Page:
        return {".html", ForTranslation("Pages (*.html *.htm);;All files (*)")};
    case SavedAs::Csv:
        return {".csv", ForTranslation("CSV files (*.csv);;All files (*)")};
    // The extension is added to the offered name as it stands: "season" becomes "season table.csv"
    // here and "season.csv" for Csv, so the two offers differ.
    case SavedAs::Table:
        return {" table.csv", ForTranslation("CSV files (*.csv);;All files (*)")};
    case SavedAs::Workbook:
        return {".xlsx", ForTranslation("Workbooks (*.xlsx);;All files (*)")};
    }
    return {"", ForTranslation("All files (*)")};
}

} // namespace

ReportCommands::ReportCommands(QWidget* window, QString dialogTitle)
    : window_(window), dialogTitle_(std::move(dialogTitle)) {}

void ReportCommands::save(const QByteArray& bytes, const QString& start, SavedAs shape) const {
    const Shape kind = ShapeOf(shape);
    const QString offered = start + QString::fromLatin1(kind.extension);
    // A chooser that is set replaces the file dialog, and gets neither the title nor the filter.
    const QString path =
        chooseSave_ ? chooseSave_(window_, offered)
                    : QFileDialog::getSaveFileName(window_, dialogTitle_, offered, Tr(kind.filter));
    if (path.isEmpty()) {
        return;
    }
    if (const auto problem = SaveBytes(path, bytes)) {
        tellUser(*problem);
    }
}

void ReportCommands::save(const Result<QByteArray, QString>& workbook, const QString& start) const {
    if (!workbook) {
        tellUser(workbook.Error());
        return;
    }
    save(workbook.Value(), start, SavedAs::Workbook);
}

void ReportCommands::copy(const QString& text) {
    QApplication::clipboard()->setText(text);
}

void ReportCommands::tellUser(const QString& text) const {
    TellUser(tellUser_, window_, text);
}

} // namespace holecraft
