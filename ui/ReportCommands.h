#pragma once

#include "result/Result.h"
#include "ui/UserMessage.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QWidget;

namespace holecraft {

/// What a report window saves: the shape of the file, which gives its extension and the
/// kinds of file the dialog offers.
enum class SavedAs { Text, Page, Csv, Table, Workbook };

/// The commands that the report windows share: saving what they show, in the shapes they
/// offer, through a file dialog that tests answer, and copying it; with the user told, in
/// plain words, what went wrong.
class ReportCommands {
public:
    /// Asks where to save; the empty text when the user cancels.
    using SaveChooser = std::function<QString(QWidget* parent, const QString& start)>;

    /// `dialogTitle` heads the file dialog over `window`.
    ReportCommands(QWidget* window, QString dialogTitle);

    void setMessageHandler(MessageHandler handler) { tellUser_ = std::move(handler); }
    void setSaveChooser(SaveChooser chooser) { chooseSave_ = std::move(chooser); }

    /// Asks where to save the bytes, offering `start` with the shape's extension, and saves
    /// them there.
    void save(const QByteArray& bytes, const QString& start, SavedAs shape) const;
    /// The same for a workbook, or tells why there is none.
    void save(const Result<QByteArray, QString>& workbook, const QString& start) const;
    static void copy(const QString& text);

    void tellUser(const QString& text) const;

private:
    QWidget* window_;
    QString dialogTitle_;
    MessageHandler tellUser_;
    SaveChooser chooseSave_;
};

} // namespace holecraft
