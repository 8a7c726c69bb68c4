#pragma once

#include "season/CourseReport.h"
#include "season/SeasonReports.h"
#include "ui/ReportCommands.h"
#include "ui/UserMessage.h"
#include "ui/WindowWords.h"

#include <QByteArray>
#include <QLocale>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QPrinter;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTextBrowser;
class QTimer;

namespace holecraft {

class CardInUseBoxes;

/// The window "Season": a season's scorecard exports and course files, the choices a
/// committee makes (the cards to take, the card in use, the recommendations, the handicap
/// groups), and the analysis holecraft-rate --pool gives for them, run off the window's
/// thread with its progress shown and a way to cancel; the page shown with its charts, to
/// print, save or copy.
/// The paper a language's country prints on: Letter where it measures in US units, else A4.
QPageSize PaperOf(const QLocale& locale);

class SeasonWindow : public QWidget {
public:
    /// Asks for files to add, or where to save; empty when the user cancels.
    using OpenChooser = std::function<QStringList(QWidget* parent, const QString& folder)>;
    using SaveChooser = ReportCommands::SaveChooser;

    explicit SeasonWindow(QWidget* parent = nullptr);
    ~SeasonWindow() override;
    SeasonWindow(const SeasonWindow&) = delete;
    SeasonWindow& operator=(const SeasonWindow&) = delete;

    /// Adds files to the list, each counted until the user leaves it out; a file already
    /// listed is not listed twice.
    void addFiles(const QStringList& paths);
    /// Asks for files in a file dialog and adds them.
    void chooseFiles();
    void removeSelected();
    /// Fills the boxes of the card in use, while they are all empty: the card the window
    /// "Stroke index" holds for the sheet's course.
    void setCardInUse(const std::optional<CardIndexes>& card);

    /// Keeps the files (ticked or not), the card in the boxes and the choices in the
    /// settings, and takes them back at the next start: a run gives the same report again.
    void keepState() const;
    void restoreState();

    /// Starts the analysis of the files counted, with the choices as they stand; the last
    /// result stays until the new one is ready.
    void run();
    /// Stops a run: it begins no further part, and its result is dropped.
    void cancel();
    bool running() const { return worker_.joinable(); }

    /// What the controls ask for, as holecraft-rate takes it.
    season::SeasonChoices choices() const;
    /// Where the choices cannot be run, why; empty where they can.
    QString choicesProblem() const;

    /// The last result, as holecraft-rate writes it: the page and the two CSV forms.
    QByteArray page() const;
    QByteArray csv(bool tidy) const;
    bool hasResult() const { return !reports_.empty(); }

    /// Print: the print dialog (printer, copies, a PDF file, the paper: at first the
    /// language's, PaperOf), then printOn.
    void print();
    /// The page as shown, on the printer's paper, each course, tee and gender's analysis
    /// from a new page.
    void printOn(QPrinter& printer);
    void saveAsPage();
    void saveAsCsv();
    void saveAsTable();
    void saveAsWorkbook();
    void copy();

    void setMessageHandler(MessageHandler handler) {
        commands_.setMessageHandler(std::move(handler));
    }
    void setOpenChooser(OpenChooser chooser) { chooseOpen_ = std::move(chooser); }
    void setSaveChooser(SaveChooser chooser) { commands_.setSaveChooser(std::move(chooser)); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    using SeasonResult = Result<std::vector<CourseReport>, season::SeasonRefusal>;

    void buildFiles(QWidget* box);
    void buildChoices(QWidget* box);
    void buildOutput(QWidget* box);
    void finish(const std::shared_ptr<SeasonResult>& result, const std::vector<int>& rows);
    void showProgress();
    void showResult();
    void fillGroups();
    void fillCardInUse();
    /// Says which card is judged and where it comes from, and offers the file's card where
    /// the boxes give another.
    void showCardFrom();
    void markFiles(const season::SeasonRefusal& refusal, const std::vector<int>& rows);
    void save(const QByteArray& bytes, SavedAs shape);
    /// Whether there is a result to save; tells the user when there is none.
    bool resultToSave();
    void tellUser(const QString& text);
    void setRunning(bool running);

    QListWidget* files_ = nullptr;
    QComboBox* group_ = nullptr;
    QCheckBox* fromGiven_ = nullptr;
    QDateEdit* from_ = nullptr;
    QCheckBox* toGiven_ = nullptr;
    QDateEdit* to_ = nullptr;
    CardInUseBoxes* cardInUse_ = nullptr;
    QComboBox* rules_ = nullptr;
    QCheckBox* teeRating_ = nullptr;
    QDoubleSpinBox* slope_ = nullptr;
    QDoubleSpinBox* rating_ = nullptr;
    QCheckBox* ownGroups_ = nullptr;
    QDoubleSpinBox* lowTop_ = nullptr;
    QDoubleSpinBox* highFrom_ = nullptr;
    QDoubleSpinBox* highTo_ = nullptr;
    QCheckBox* lowestQuarter_ = nullptr;
    QCheckBox* decimalComma_ = nullptr;
    QPushButton* removeButton_ = nullptr;
    QPushButton* runButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QLabel* status_ = nullptr;
    QTextBrowser* result_ = nullptr;
    QTimer* progressTimer_ = nullptr;
    std::size_t filesInRun_ = 0; // the files the run reads, for its share of the bar
    QLabel* cardFrom_ = nullptr;
    QPushButton* takeFileCard_ = nullptr;
    // The card of an export's Stroke Index row the last run found, and where.
    std::optional<CardIndexes> fileCard_;
    QString fileCardFrom_;

    std::vector<CourseReport> reports_;
    std::vector<GroupKey> groups_; // found by the last run that read every file
    std::shared_ptr<season::SeasonProgress> progress_;
    std::thread worker_;
    QString folder_; // the last folder files were added from
    ReportCommands commands_{this, Tr("Save the analysis as")};
    OpenChooser chooseOpen_;
};

} // namespace holecraft
