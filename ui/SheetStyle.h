#pragma once

#include <QProxyStyle>

namespace holecraft {

/// The desktop's style, except that text boxes get the plain sunken frame of a classic
/// score sheet, drawn with straight lines. The sheet shows some 650 boxes at once, and the
/// rounded, antialiased frames of the default style made painting them the largest part of
/// opening the window.
class SheetStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

} // namespace holecraft
