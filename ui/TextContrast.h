#pragma once

#include <QColor>

namespace holecraft {

/// The contrast ratio of two colours as WCAG 2 measures it: from 1 (alike) to 21 (black on
/// white), by their relative luminance.
double ContrastRatio(const QColor& a, const QColor& b);

/// The colour in which a result of a CALC whose entries have changed since is shown: its
/// text colour faded towards the box's, to a contrast of at most StaleContrast against the
/// box (or halfway to 1, where the fresh text has less than twice that), so that it reads as
/// faded on every row, however bright the box, and can still be read.
QColor StaleText(const QColor& text, const QColor& base);

/// The contrast that a stale result keeps against its box.
inline constexpr double StaleContrast = 2.0;

} // namespace holecraft
