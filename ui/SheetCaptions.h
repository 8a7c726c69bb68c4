#pragma once

#include <array>

namespace holecraft {

/// The captions of the sheet's buttons and frames, for building them and for choosing a font
/// they fit in. Row and column headings and round captions come from SheetLayout and the
/// sheet's own texts.
namespace SheetCaptions {

inline constexpr const char* CommandsTitle = "Commands";
inline constexpr const char* ClearTitle = "Clear";
/// In the order of SheetLayout::CommandButton: CALC, SAVE, LOAD, PRINT.
inline constexpr std::array<const char*, 4> Commands = {"CALC", "SAVE", "LOAD", "PRINT"};
inline constexpr const char* Clear = "CLEAR";
inline constexpr const char* ClearAll = "ALL";

} // namespace SheetCaptions

} // namespace holecraft
