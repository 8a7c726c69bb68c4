#pragma once

#include <QDoubleSpinBox>

namespace holecraft {

/// A box of a handicap that takes a decimal point and a decimal comma alike, whatever the
/// language: "12.5" typed under a German locale is 12,5, not 125 nor 12,0, and "12,5" under
/// an English one is 12.5. Handicaps have no thousands to group.
class HandicapBox : public QDoubleSpinBox {
public:
    explicit HandicapBox(QWidget* parent = nullptr) : QDoubleSpinBox(parent) {}

    QValidator::State validate(QString& input, int& position) const override;
    double valueFromText(const QString& text) const override;

private:
    QString WithLocaleMark(QString text) const;
};

} // namespace holecraft
