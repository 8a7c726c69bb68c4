#include "ui/TextContrast.h"

#include <algorithm>
#include <cmath>

namespace holecraft {

namespace {

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour) {
    return 0.2126 * Linear(colour.redF()) + 0.7152 * Linear(colour.greenF()) +
           0.0722 * Linear(colour.blueF());
}

// The share `t` of the text colour in a mix with the box's, channel by channel.
QColor Mix(const QColor& text, const QColor& base, double t) {
    const auto channel = [t](int from, int to) {
        return static_cast<int>(std::lround(to + (from - to) * t));
    };
    return QColor(channel(text.red(), base.red()), channel(text.green(), base.green()),
                  channel(text.blue(), base.blue()));
}

} // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor StaleText(const QColor& text, const QColor& base) {
    const double fresh = ContrastRatio(text, base);
    const double target = std::min(StaleContrast, 1 + (fresh - 1) / 2);
    // The contrast grows with the text's share of the mix: the largest share within the
    // target, by halving.
    double low = 0;
    double high = 1;
    for (int step = 0; step < 30; ++step) {
        const double middle = (low + high) / 2;
        (ContrastRatio(Mix(text, base, middle), base) <= target ? low : high) = middle;
    }
    return Mix(text, base, low);
}

} // namespace holecraft
