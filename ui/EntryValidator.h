#pragma once

#include <QValidator>

namespace holecraft {

/// Keeps the NUL character out of the entry boxes: a paste can bring one in, and no course
/// file may hold it. Everything else may be typed, as into any cell.
class EntryValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override;
};

} // namespace holecraft
