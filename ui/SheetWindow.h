#pragma once

#include "parallel/ThreadSettings.h"
#include "season/CourseReport.h"
#include "sheet/ScoreSheet.h"
#include "ui/CourseNameDialog.h"
#include "ui/SheetFont.h"
#include "ui/UserMessage.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QFrame>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QUndoStack;
class QValidator;

namespace holecraft {

class StartUpTimes;
class SeasonWindow;
class StrokeIndexWindow;

/// The score sheet window `Form1`: a text box for every cell of its ScoreSheet, the round
/// captions, the course name line and the command buttons. It shows the sheet and hands
/// each click to a command of the core; it computes nothing itself.
class SheetWindow : public QFrame, private QAccessible::ActivationObserver {
public:
    explicit SheetWindow(QWidget* parent = nullptr, StartUpTimes* times = nullptr);
    ~SheetWindow() override;

    ScoreSheet& sheet() { return sheet_; }
    const ScoreSheet& sheet() const { return sheet_; }

    /// The text box of a cell, or nullptr for the cells shown by a label (CName, Round).
    QLineEdit* cellBox(CellRef cell) const;

    /// Replaces how messages reach the user (tests capture them).
    void setMessageHandler(MessageHandler handler) { tellUser_ = std::move(handler); }
    /// Replaces the file dialog behind "Browse..." (tests answer it themselves).
    void setFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }

    void calc();
    void save();
    void load();
    void clearRounds(int index);
    void print();

    /// The sheet's one history, in time order: each finished edit of a box, and every CLEAR,
    /// ALL and LOAD. Undo takes back the latest step, whichever box has the focus.
    void undo();
    void redo();
    /// What undo and redo would take back or make again: "Undo ALL", "Undo typing in round
    /// 2, hole 3"; empty when there is nothing.
    QString undoText() const;
    QString redoText() const;

    /// Whether the pars and strokes differ from those of the last SAVE or LOAD, or from the
    /// empty sheet before either: what closing would lose.
    bool hasUnsavedChanges() const;
    /// Asks before closing where that would lose entries: "Save the changes to ... before
    /// closing?", with Save (SAVE as the button runs it), Don't save and Cancel. False when
    /// the window must stay open: the user cancelled, or the save did not happen. Where it
    /// closes, the window "Season" keeps its files, card and choices for the next start.
    bool mayClose();

    /// Opens the window "Stroke index" beside the sheet (Ctrl+R): the report of the last CALC.
    void showStrokeIndex();
    /// That window, once opened; nullptr before.
    StrokeIndexWindow* strokeIndexWindow() const { return strokeIndex_; }
    /// Opens the window "Season" (Ctrl+Shift+R; Ctrl+E is a line edit's own end of line): the
    /// analysis of a season's exports and course files.
    void showSeason();
    /// The files the program is started with: one course file is LOADed; exports (and
    /// course files among them) go to the window "Season".
    void openFiles(const QStringList& paths);
    /// LOADs the course file, asking first where the sheet holds entries not saved.
    void loadFile(const QString& path);
    SeasonWindow* seasonWindow() const { return season_; }
    /// On the program's first start, a hint by CALC that names the window "Season".
    void offerSeasonHint();

    /// The context menu of an entry box (the sheet's undo and redo, then the box's cut, copy
    /// and paste), or of the sheet's free area when `box` is nullptr.
    QMenu* contextMenu(QLineEdit* box);

private:
    bool sheetMayClose();
    void buildCells(QWidget* frame);
    void colourCells();
    void wireEntryBoxes();
    void buildHeadings(QWidget* frame);
    void buildCommands(QWidget* frame);
    void setTypingOrder();
    void nameCellsForScreenReaders();
    void accessibilityActiveChanged(bool active) override;
    void showCell(CellRef cell);
    void showCourseLine();
    void showAnalysis();
    void showStrokeIndexReport();
    void analyseCalculated();
    void showResultTips();
    void showResultsStale(bool stale);
    void runCommand(const QString& name, const std::function<void()>& command);
    void calcEntries();
    void showContextMenu(QLineEdit* box, QPoint at);
    bool saveCourse(); // SAVE; true once the course is saved
    void withUndo(const QString& text, const std::function<void()>& command);
    void typed(CellRef cell, const QString& text);
    void finishTyping();
    bool typingToFinish() const;
    void tellUser(const QString& text);

    SheetFonts fonts_;
    QFontMetrics cellMetrics_; // of the sheet's cell font, to see whether a text fits
    ScoreSheet sheet_;
    ScoreSheet stored_; // as the last SAVE or LOAD left it, or empty before either
    unsigned threads_ = ThreadsFromEnvironment().value_or(0); // for the analysis
    std::array<QLineEdit*, ScoreSheet::CellCount> boxes_{};
    QLabel* courseName_ = nullptr;
    std::array<QLabel*, RoundCount> roundCaptions_{};
    MessageHandler tellUser_;
    FileChooser chooseFile_ = DesktopFileChooser();
    bool cellsNamed_ = false;
    QValidator* entryValidator_ = nullptr;
    QObject* entryKeys_ = nullptr;
    QUndoStack* undo_ = nullptr; // finished edits of the boxes, CLEAR, ALL and LOAD
    // The box being typed in, and its text before: one step once the focus leaves it.
    struct OpenEdit {
        CellRef cell;
        std::string before;
    };
    std::optional<OpenEdit> openEdit_;
    std::array<QString, HoleCount> holeFigures_; // of the last CALC, for the tool tips
    std::optional<CourseReport> calculated_;     // the analysis of the last CALC
    std::optional<ScoreSheet> calculatedSheet_;  // its entries, judged again as choices change
    StrokeIndexWindow* strokeIndex_ = nullptr;
    SeasonWindow* season_ = nullptr;
    bool resultsStale_ = true;      // the entries changed since the last CALC, or there was none
    bool resultsLookStale_ = false; // the computed boxes are shown greyed
};

} // namespace holecraft
