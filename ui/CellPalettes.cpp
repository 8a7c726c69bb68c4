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
    palette.setColor(QPalette::Text, colours.text.isValid()
                                         ? colours.text
                                         : window_.color(QPalette::Active, QPalette::Text));
    if (stale_) {
        palette.setColor(QPalette::Text,
                         StaleText(palette.color(QPalette::Active, QPalette::Text),
                                   palette.color(QPalette::Active, QPalette::Base)));
    }
    return made_.emplace(key, palette).first->second;
}

} // namespace holecraft
