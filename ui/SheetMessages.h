#pragma once

#include "Calculate.h"

#include <QString>

namespace holecraft {

/// What the user reads when CALC stops on an entry it cannot compute.
QString CalcStopMessage(const CalcStop& stop);

} // namespace holecraft
