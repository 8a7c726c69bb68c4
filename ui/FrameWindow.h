#pragma once

#include <QMainWindow>

class QMdiArea;

namespace holecraft {

class SheetWindow;

/// The frame window `MDIForm1`: a workspace with the score sheet as its only child window,
/// no menu and no content of its own. Closing it ends the program.
class FrameWindow : public QMainWindow {
public:
    explicit FrameWindow(QWidget* parent = nullptr);

    SheetWindow& sheetWindow() const { return *sheet_; }

private:
    QMdiArea* workspace_ = nullptr;
    SheetWindow* sheet_ = nullptr;
};

} // namespace holecraft
