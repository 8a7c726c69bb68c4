#pragma once

#include "analysis/AllocationRules.h"
#include "result/Result.h"
#include "season/CourseReport.h"
#include "ui/ReportCommands.h"
#include "ui/UserMessage.h"
#include "ui/WindowWords.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QPlainTextEdit;

namespace holecraft {

class CardInUseBoxes;

/// The window "Stroke index": the report of the analysis of the sheet's last CALC, as
/// holecraft-rate --report prints it, to read, print, save as text or copy. While the
/// entries differ from those of that CALC it says so, as the sheet's computed boxes do.
class StrokeIndexWindow : public QWidget {
public:
    /// Asks where to save the report; the empty text when the user cancels.
    using SaveChooser = ReportCommands::SaveChooser;

    explicit StrokeIndexWindow(QWidget* parent = nullptr);

    /// Writes the report as a page (HTML), when it is saved as one.
    using PageWriter = std::function<QByteArray()>;
    /// Writes the report as a workbook with the note given first (none when empty), or says
    /// why it cannot.
    using WorkbookWriter = std::function<Result<QByteArray, QString>(const QString& note)>;

    /// Shows the report of the last CALC, up to date, or that there is none yet. The page and
    /// the workbook of it are laid out only when asked for, so that a CALC does not lay out
    /// what nobody saves.
    void showCalculated(const std::optional<CourseReport>& calculated,
                        const std::string& courseName);
    /// Marks the report as from entries that have changed since.
    void setOutOfDate(bool outOfDate);
    bool outOfDate() const { return outOfDate_; }
    QString report() const;
    /// The report as a page, with the note first while it is out of date.
    QByteArray page() const;
    /// The report as a workbook, the same note first; or why there is none.
    Result<QByteArray, QString> workbook() const;

    /// Print (Alt+P, Ctrl+P): asks where in the print dialog, then prints the report line for
    /// line as it stands.
    void print();
    void saveAs();
    void saveAsPage();
    void saveAsWorkbook();
    void copy();

    void setMessageHandler(MessageHandler handler) {
        commands_.setMessageHandler(std::move(handler));
    }
    void setSaveChooser(SaveChooser chooser) { commands_.setSaveChooser(std::move(chooser)); }
    /// The card in use and the recommendations chosen, for the report to judge the card by;
    /// `changed` is called whenever either changes.
    std::optional<CardIndexes> cardInUse() const;
    RuleSet::Name rules() const;
    void setChoicesChanged(std::function<void()> changed) { choicesChanged_ = std::move(changed); }

    /// What "Rounds from files..." opens: the window "Season".
    void setSeasonOpener(std::function<void()> open) { openSeason_ = std::move(open); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void tellUser(const QString& text);
    // The name a file of the report is offered under, in the current folder.
    QString startName() const;

    QPlainTextEdit* text_ = nullptr;
    QLabel* outOfDateNote_ = nullptr;
    QString courseName_;
    PageWriter page_;
    WorkbookWriter workbook_;
    bool outOfDate_ = false;
    ReportCommands commands_{this, Tr("Save the report as")};
    std::function<void()> openSeason_;
    std::function<void()> choicesChanged_;
    CardInUseBoxes* cardInUse_ = nullptr;
    QComboBox* rules_ = nullptr;
};

} // namespace holecraft
