#include "ui/SheetStyle.h"

#include "ui/SheetFont.h"

#include <QMdiSubWindow>
#include <QPainter>
#include <QStyleOption>

#include <utility>

namespace holecraft {

namespace {

void DrawSunkenFrame(QPainter& painter, const QRect& r, const QPalette& palette) {
    const QColor shadow = palette.color(QPalette::Dark);
    const QColor light = palette.color(QPalette::Light);
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), shadow);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), shadow);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), light);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), light);
}

// The etched outline of a frame: a dark line with a light one just inside and below it.
void DrawEtchedFrame(QPainter& painter, const QRect& r, const QPalette& palette) {
    const QColor shadow = palette.color(QPalette::Dark);
    const QColor light = palette.color(QPalette::Light);
    const QRect outer = r.adjusted(0, 0, -1, -1);
    for (const auto& [rect, colour] : {std::pair{outer, shadow}, {outer.translated(1, 1), light}}) {
        painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), colour);
        painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), colour);
        painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), colour);
        painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), colour);
    }
}

} // namespace

void SheetStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
    switch (element) {
    case PE_PanelLineEdit: {
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        const bool framed = frame != nullptr && frame->lineWidth > 0;
        painter->fillRect(framed ? option->rect.adjusted(1, 1, -1, -1) : option->rect,
                          option->palette.brush(QPalette::Base));
        if (framed) {
            drawPrimitive(PE_FrameLineEdit, option, painter, widget);
        }
        return;
    }
    case PE_FrameLineEdit:
        DrawSunkenFrame(*painter, option->rect, option->palette);
        if (option->state & State_HasFocus) {
            // Keyboard users must see where they type.
            painter->save();
            painter->setPen(option->palette.color(QPalette::Highlight));
            painter->drawRect(option->rect.adjusted(1, 1, -2, -2));
            painter->restore();
        }
        return;
    case PE_FrameGroupBox:
        // Painted again behind every box whose text changes; the default style's rounded
        // outline of the whole sheet cost more than the boxes themselves.
        DrawEtchedFrame(*painter, option->rect, option->palette);
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

QRect SheetStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                 SubControl subControl, const QWidget* widget) const {
    QRect rect = QProxyStyle::subControlRect(control, option, subControl, widget);
    if (control == CC_GroupBox && subControl == SC_GroupBoxLabel &&
        rect.left() < option->rect.left() + FrameTitleIndent) {
        rect.moveLeft(option->rect.left() + FrameTitleIndent);
    }
    return rect;
}

QIcon SheetStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                               const QWidget* widget) const {
    const bool titleBarIcon = icon == SP_TitleBarMenuButton || icon == SP_TitleBarMinButton ||
                              icon == SP_TitleBarMaxButton || icon == SP_TitleBarCloseButton ||
                              icon == SP_TitleBarNormalButton;
    // Asked for while the child window is built, before it takes the flags that remove its
    // title bar, by the child itself and, with no widget, by the menu icon it keeps for
    // being maximized under a menu bar (the frame has none).
    if (titleBarIcon &&
        (widget == nullptr || qobject_cast<const QMdiSubWindow*>(widget) != nullptr)) {
        return {};
    }
    return QProxyStyle::standardIcon(icon, option, widget);
}

} // namespace holecraft
