#pragma once

#include "sheet/CellRef.h"

#include <QPalette>

#include <map>
#include <utility>

namespace holecraft {

/// The palettes of the sheet's boxes, made once for each kind of box (its colours) from the
/// window's palette: setting one of a few hundred shared palettes costs a tenth of what
/// making one a box does. Disabled boxes keep the colours of enabled ones in every colour
/// group, as the colours are part of reading the sheet; with `stale`, the text is faded
/// towards the box's colour, as results of an earlier CALC are shown.
class CellPalettes {
public:
    CellPalettes(const QPalette& window, bool stale) : window_(window), stale_(stale) {}

    /// The palette of the cell's box.
    const QPalette& Of(CellRef cell);

private:
    QPalette window_;
    bool stale_;
    std::map<std::pair<QRgb, QRgb>, QPalette> made_;
};

} // namespace holecraft
