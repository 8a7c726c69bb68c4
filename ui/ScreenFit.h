#pragma once

class QLayout;
class QWidget;

namespace holecraft {

/// Lays a window's content out in `layout` inside a scroll area, so that a screen smaller
/// than the window needs (a doubled scale on a laptop's screen, say) scrolls it rather than
/// leaves its buttons beyond the screen's edge. `layout` must be set on no widget yet.
void LayOutScrollable(QWidget& window, QLayout* layout);

/// Room for the title bar and borders a window manager adds about a window, which Qt cannot
/// know before the window is shown.
inline constexpr int FrameWidth = 16;
inline constexpr int FrameHeight = 48;

/// Sizes a window laid out so to what its content asks for, no larger than the free area of
/// its screen, and moves it within that area.
void FitOnScreen(QWidget& window);

} // namespace holecraft
