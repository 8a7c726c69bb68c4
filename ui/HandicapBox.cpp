/*
 * Turns the other decimal mark into the locale's own before the base class checks or converts the
 * text.
 */
#include "ui/HandicapBox.h"

namespace holecraft {

QString HandicapBox::WithLocaleMark(QString text) const {
    const QString mark = locale().decimalPoint();
    // Where the mark is a comma, "12.5" becomes "12,5"; under any other mark, commas are replaced.
    const QString other = mark == QStringLiteral(",") ? QStringLiteral(".") : QStringLiteral(",");
    return text.replace(other, mark);
}

QValidator::State HandicapBox::validate(QString& input, int& position) const {
    input = WithLocaleMark(input);
    return QDoubleSpinBox::validate(input, position);
}

double HandicapBox::valueFromText(const QString& text) const {
    return QDoubleSpinBox::valueFromText(WithLocaleMark(text));
}

} // namespace holecraft
