#pragma once

#include <string>
#include <string_view>

namespace holecraft {

/// The part of `sIn` before the first occurrence of `sFirst`, or `sIn` when it does not occur.
std::string BeforeFirst(std::string_view sIn, std::string_view sFirst);

/// The part of `sIn` after the first occurrence of `sFirst`, or `sIn` when it does not occur.
std::string AfterFirst(std::string_view sIn, std::string_view sFirst);

} // namespace holecraft
