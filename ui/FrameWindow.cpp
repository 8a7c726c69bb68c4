#include "ui/FrameWindow.h"

#include "ui/SheetWindow.h"
#include "ui/StartUpTimes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>

namespace holecraft {

FrameWindow::FrameWindow(QWidget* parent, StartUpTimes* times) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(QStringLiteral("Holecraft"));

    // QMdiArea paints its background in the style's workspace colour.
    workspace_ = new QMdiArea(this);
    workspace_->setObjectName(QStringLiteral("workspace"));
    workspace_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    workspace_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(workspace_);

    MarkStartUp(times, "workspace");
    sheet_ = new SheetWindow(nullptr, times);
    // No title bar, caption or window buttons: the sheet cannot be moved, resized or closed
    // on its own. It draws its own thin border.
    QMdiSubWindow* child = workspace_->addSubWindow(sheet_, Qt::FramelessWindowHint);
    child->setSystemMenu(nullptr);
    child->setOption(QMdiSubWindow::RubberBandResize, false);
    child->move(0, 0);

    // The size to restore to from maximized (and the size where no window manager
    // maximizes): the whole sheet where the screen has room for it.
    const QSize wanted = sheet_->size() + QSize(4, 4);
    const QRect available = screen()->availableGeometry();
    resize(wanted.boundedTo(available.size()));

    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now != nullptr && sheet_->isAncestorOf(now)) {
            showWhole(now);
        }
    });
}

void FrameWindow::closeEvent(QCloseEvent* event) {
    if (sheet_->mayClose()) {
        event->accept();
    } else {
        event->ignore();
    }
}

namespace {

// How far a scroll bar must move so that the span [start, end) lies within [0, view), with
// a few pixels to spare where there is room; 0 when it already does.
int ScrollBy(int start, int end, int view) {
    constexpr int Spare = 6;
    if (start < 0) {
        return start - Spare;
    }
    if (end > view) {
        return std::min(end - view + Spare, start);
    }
    return 0;
}

} // namespace

// Only the boxes and buttons that Tab reaches are brought into view: the sheet's frame,
// which takes the focus from a click between them, is larger than a small screen.
void FrameWindow::showWhole(QWidget* focused) {
    if ((focused->focusPolicy() & Qt::TabFocus) == 0) {
        return;
    }
    QWidget* view = workspace_->viewport();
    const QRect box(focused->mapTo(view, QPoint(0, 0)), focused->size());
    QScrollBar* across = workspace_->horizontalScrollBar();
    QScrollBar* down = workspace_->verticalScrollBar();
    across->setValue(across->value() + ScrollBy(box.left(), box.right() + 1, view->width()));
    down->setValue(down->value() + ScrollBy(box.top(), box.bottom() + 1, view->height()));
}

} // namespace holecraft
