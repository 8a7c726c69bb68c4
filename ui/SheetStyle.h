#pragma once

#include <QProxyStyle>

namespace holecraft {

/// The desktop's style, except that text boxes get the plain sunken frame and frames the
/// etched outline of a classic score sheet, drawn as filled lines. The sheet shows some 650
/// boxes at once, and the rounded, antialiased outlines of the default style made painting
/// them the largest part of opening the window and of showing a CALC. A frame's title stands
/// a little in from the frame's left edge instead of on it. The workspace's child windows (the
/// sheet is the only one) have no title bar and no window menu, so they are given no title
/// bar icons: reading them from their images cost a few milliseconds of opening the window.
class SheetStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

} // namespace holecraft
