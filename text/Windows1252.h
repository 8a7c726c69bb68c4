#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace holecraft {

/// Course files are single-byte Windows-1252 text, so that files made on other desktops read
/// right; the sheet holds UTF-8.

/// Every byte decodes; the five bytes that Windows-1252 leaves undefined map to the control
/// characters of the same number, as Windows itself reads them.
std::string DecodeWindows1252(std::string_view bytes);

/// The bytes of a UTF-8 text, or nothing when the text holds a character that Windows-1252
/// cannot store (or is not valid UTF-8).
std::optional<std::string> EncodeWindows1252(std::string_view utf8);

/// Where a text stops being valid UTF-8 (the offset of the first byte that is not part of a
/// well-formed character), or nothing when all of it is.
std::optional<std::size_t> FirstInvalidUtf8(std::string_view text);

/// The text itself when it is valid UTF-8; otherwise its bytes read as Windows-1252, which
/// gives every byte a character of its own, so that nothing is lost.
std::string ValidUtf8(std::string_view text);

} // namespace holecraft
