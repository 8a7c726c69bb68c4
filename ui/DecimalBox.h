#pragma once

#include <QDoubleSpinBox>

namespace holecraft {

/// A box of a number with decimals (a handicap, a course rating) that takes a decimal point
/// and a decimal comma alike, whatever the language: "12.5" typed under a German locale is
/// 12,5, not 125 nor 12,0, and "12,5" under an English one is 12.5. Such numbers have no
/// thousands to group.
class DecimalBox : public QDoubleSpinBox {
public:
    explicit DecimalBox(QWidget* parent = nullptr) : QDoubleSpinBox(parent) {}

    QValidator::State validate(QString& input, int& position) const override;
    double valueFromText(const QString& text) const override;

private:
    QString WithLocaleMark(QString text) const;
};

} // namespace holecraft
