/*
 * Puts a window's content in a scroll area and then sizes and places the window on its screen, the
 * two functions meeting in the object name "scrolledContent", by which the second finds the area.
 */
#include "ui/ScreenFit.h"

#include <QFrame>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace holecraft {

void LayOutScrollable(QWidget& window, QLayout* layout) {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("content"));
    content->setLayout(layout);
    auto* scroll = new QScrollArea(&window);
    scroll->setObjectName(QStringLiteral("scrolledContent"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // Tab goes to the controls, the area scrolling to each as it takes the focus.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(&window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
}

void FitOnScreen(QWidget& window) {
    const auto* scroll = window.findChild<QScrollArea*>(QStringLiteral("scrolledContent"));
    // The content's own hint is asked for, since a scroll area caps the hint it gives.
    QSize wanted = scroll != nullptr && scroll->widget() != nullptr ? scroll->widget()->sizeHint()
                                                                    : window.sizeHint();
    const QScreen* screen = window.screen();
    if (screen == nullptr) {
        window.resize(wanted);
        return;
    }
    const QRect room = screen->availableGeometry();
    const QSize frame(FrameWidth, FrameHeight);
    const QSize most = room.size() - frame;
    if (scroll != nullptr && (wanted.width() > most.width() || wanted.height() > most.height())) {
        // A scroll bar takes room of its own beside the content.
        const int bar = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        // With 1366 by 728 free, at most 1350 by 680 is left within the frame; content of 1500 by
        // 600 and a bar of 16 then give 1350 by 616, so the lower bar takes nothing from the
        // content's height.
        wanted += QSize(bar, bar);
    }
    window.resize(wanted.boundedTo(most));
    const QRect placed(window.pos(), window.size() + frame);
    // right() is left plus width less 1, hence the + 1.
    const int x = std::clamp(placed.left(), room.left(), room.right() - placed.width() + 1);
    const int y = std::clamp(placed.top(), room.top(), room.bottom() - placed.height() + 1);
    window.move(std::max(x, room.left()), std::max(y, room.top()));
}

} // namespace holecraft
