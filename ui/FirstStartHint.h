#pragma once

class QWidget;

namespace holecraft {

/// On the program's first start only, a hint beside the CALC button that names the window
/// Season, which no caption of the sheet names; it goes at the first key or click, or after
/// a while, and the settings remember that it was shown. Returns whether it was shown.
bool ShowSeasonHintOnFirstStart(QWidget& calc);

} // namespace holecraft
