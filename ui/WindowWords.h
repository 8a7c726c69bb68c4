#pragma once

#include "text/Translation.h"

#include <QString>

namespace holecraft {

/// The window's words in the user's language, as Qt takes them: the catalog's translation of
/// `english`, or `english` itself.
inline QString Tr(const char* english) {
    return QString::fromUtf8(Translated(english));
}

} // namespace holecraft
