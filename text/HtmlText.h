#pragma once

#include <string>
#include <string_view>

namespace holecraft {

/// A text for a page: valid UTF-8 (a byte that is not is read as Windows-1252), control
/// characters shown as escapes as on the terminal, and &, <, >, " and ' as entities, so that
/// no file name or cell can add markup, a script or an address to the page.
std::string HtmlText(std::string_view text);

} // namespace holecraft
