/*
 * Turns whichever of point and comma is not the locale's decimal mark into that mark, before the
 * base class checks or converts the text, so that both steps read the same number.
 */
#include "ui/DecimalBox.h"

namespace holecraft {

QString DecimalBox::WithLocaleMark(QString text) const {
    const QString mark = locale().decimalPoint();
    const QString other = mark == QStringLiteral(",") ? QStringLiteral(".") : QStringLiteral(",");
    return text.replace(other, mark);
}

QValidator::State DecimalBox::validate(QString& input, int& position) const {
    input = WithLocaleMark(input);
    return QDoubleSpinBox::validate(input, position);
}

double DecimalBox::valueFromText(const QString& text) const {
    return QDoubleSpinBox::valueFromText(WithLocaleMark(text));
}

} // namespace holecraft
