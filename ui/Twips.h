#pragma once

#include <QRect>

namespace holecraft {

/// The sheet is laid out in twips; Qt works in device-independent pixels and scales those
/// for high-DPI screens itself. This is the only place where the two meet.
inline constexpr int TwipsPerPixel = 15;

constexpr int Px(int twips) {
    return twips / TwipsPerPixel;
}

constexpr QRect TwipRect(int left, int top, int width, int height) {
    return {Px(left), Px(top), Px(width), Px(height)};
}

} // namespace holecraft
