#include "ui/CellPalettes.h"

#include "ui/SheetLayout.h"
#include "ui/TextContrast.h"

namespace holecraft {

const QPalette& CellPalettes::Of(CellRef cell) {
    const SheetLayout::CellColours colours = SheetLayout::ColoursOf(cell);
    const std::pair key{colours.base.rgba(), colours.text.rgba()};
    if (const auto found = made_.find(key); found != made_.end()) {
        return found->second;
    }
    QPalette palette = window_;
    palette.setColor(QPalette::Base, colours.base.isValid()
                                         ? colours.base
                                         : window_.color(QPalette::Active, QPalette::Base));
    // A box of its own colour takes its text with it: the theme's text, light in a dark
    // theme, would stand on the sheet's yellow and green at a contrast near 1.
    QColor text = window_.color(QPalette::Active, QPalette::Text);
    if (colours.text.isValid()) {
        text = colours.text;
    } else if (colours.base.isValid()) {
        const QColor black(Qt::black);
        const QColor white(Qt::white);
        text = ContrastRatio(black, colours.base) >= ContrastRatio(white, colours.base) ? black
                                                                                        : white;
    }
    palette.setColor(QPalette::Text, text);
    if (stale_) {
        palette.setColor(QPalette::Text,
                         StaleText(palette.color(QPalette::Active, QPalette::Text),
                                   palette.color(QPalette::Active, QPalette::Base)));
    }
    return made_.emplace(key, palette).first->second;
}

} // namespace holecraft
