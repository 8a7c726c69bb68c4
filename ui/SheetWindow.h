#pragma once

#include "sheet/ScoreSheet.h"
#include "ui/CourseNameDialog.h"
#include "ui/SheetFont.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QFrame>
#include <QString>

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QUndoStack;
class QValidator;

namespace holecraft {

/// The score sheet window `Form1`: a text box for every cell of its ScoreSheet, the round
/// captions, the course name line and the command buttons. It shows the sheet and hands
/// each click to a command of the core; it computes nothing itself.
class SheetWindow : public QFrame, private QAccessible::ActivationObserver {
public:
    /// Tells the user something in plain words; the window shows a message box.
    using MessageHandler = std::function<void(const QString&)>;

    explicit SheetWindow(QWidget* parent = nullptr);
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

private:
    void buildCells(QWidget* frame);
    void buildHeadings(QWidget* frame);
    void buildCommands(QWidget* frame);
    void setTypingOrder();
    void nameCellsForScreenReaders();
    void accessibilityActiveChanged(bool active) override;
    void showCell(CellRef cell);
    void showCourseLine();
    void showAnalysis();
    void showResultTips();
    void withUndo(const QString& text, const std::function<void()>& command);
    void tellUser(const QString& text);

    SheetFonts fonts_;
    QFontMetrics cellMetrics_; // of the sheet's cell font, to see whether a text fits
    ScoreSheet sheet_;
    std::array<QLineEdit*, ScoreSheet::CellCount> boxes_{};
    QLabel* courseName_ = nullptr;
    std::array<QLabel*, RoundCount> roundCaptions_{};
    MessageHandler tellUser_;
    FileChooser chooseFile_ = DesktopFileChooser();
    bool cellsNamed_ = false;
    QValidator* entryValidator_ = nullptr;
    QObject* entryKeys_ = nullptr;
    QUndoStack* undo_ = nullptr;                 // CLEAR, ALL and LOAD
    std::array<QString, HoleCount> holeFigures_; // of the last CALC, for the tool tips
    bool resultsStale_ = true; // the entries changed since the last CALC, or there was none
};

} // namespace holecraft
