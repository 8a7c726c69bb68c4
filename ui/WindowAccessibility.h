#pragma once

namespace holecraft {

/// Makes screen readers announce the program's own windows ("Stroke index", "Season") as
/// windows: as plain widgets with the window flag, Qt gives them the role of a client area,
/// which the desktop's accessibility bridge reads out as "filler". Installed once; each
/// window's constructor asks for it.
void AnnounceOwnWindows();

} // namespace holecraft
