#include "SheetStyle.h"

#include <QPainter>
#include <QStyleOption>
#include <qdrawutil.h>

namespace holecraft {

void SheetStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
    if (element != PE_FrameLineEdit) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    qDrawShadePanel(painter, option->rect, option->palette, true, 1);
    if (option->state & State_HasFocus) {
        // Keyboard users must see where they type.
        painter->save();
        painter->setPen(option->palette.color(QPalette::Highlight));
        painter->drawRect(option->rect.adjusted(1, 1, -2, -2));
        painter->restore();
    }
}

} // namespace holecraft
