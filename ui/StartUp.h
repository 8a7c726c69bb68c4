#pragma once

#include "ui/FrameWindow.h"
#include "ui/StartUpTimes.h"

#include <memory>

namespace holecraft {

/// What the program does once the application exists, before it waits for the user: lets
/// writes past the file size limit fail rather than end the program, gives it the sheet's
/// style, opens the frame maximized with the score sheet inside, and puts the
/// focus in the par of hole 1. The program, its start-up benchmark and the tests all start
/// this way. The steps are timed with `times`, where given.
std::unique_ptr<FrameWindow> OpenHolecraft(StartUpTimes* times = nullptr);

} // namespace holecraft
