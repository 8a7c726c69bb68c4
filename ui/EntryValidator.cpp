/*
 * Strips NUL characters from the text in place and accepts whatever remains.
 */
#include "ui/EntryValidator.h"

namespace holecraft {

QValidator::State EntryValidator::validate(QString& input, int& position) const {
    for (qsizetype at = input.indexOf(QChar(0)); at >= 0; at = input.indexOf(QChar(0), at)) {
        input.remove(at, 1);
        // Only a removal before the cursor shifts it; one at or after it does not.
        if (at < position) {
            --position;
        }
    }
    return Acceptable;
}

} // namespace holecraft
