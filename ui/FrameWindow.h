#pragma once

#include <QMainWindow>

class QMdiArea;

namespace holecraft {

class SheetWindow;
class StartUpTimes;

/// The frame window `MDIForm1`: a workspace with the score sheet as its only child window,
/// no menu and no content of its own. Closing it ends the program, once the sheet has asked
/// about entries that would be lost (SheetWindow::mayClose). Where the screen is too
/// small for the sheet, the workspace scrolls, and it follows the focus so that the box or
/// button being typed into is always in view.
class FrameWindow : public QMainWindow {
public:
    explicit FrameWindow(QWidget* parent = nullptr, StartUpTimes* times = nullptr);

    SheetWindow& sheetWindow() const { return *sheet_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showWhole(QWidget* focused);

    QMdiArea* workspace_ = nullptr;
    SheetWindow* sheet_ = nullptr;
};

} // namespace holecraft
