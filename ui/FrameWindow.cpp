#include "FrameWindow.h"

#include "SheetWindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

namespace holecraft {

FrameWindow::FrameWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(QStringLiteral("Holecraft"));

    // QMdiArea paints its background in the style's workspace colour.
    workspace_ = new QMdiArea(this);
    workspace_->setObjectName(QStringLiteral("workspace"));
    workspace_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    workspace_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(workspace_);

    sheet_ = new SheetWindow;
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
}

} // namespace holecraft
