#pragma once

namespace holecraft {

/// Lets a write past the process's file size limit fail with an error, as a full disk does,
/// instead of ending the program by the signal the system sends by default. Each program
/// that saves or writes output calls it at start.
void LetLargeWritesFail();

} // namespace holecraft
