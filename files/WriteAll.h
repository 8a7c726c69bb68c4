#pragma once

#include <string_view>

namespace holecraft {

/// Writes all the bytes to an open descriptor, however many writes that takes: 0, or the
/// errno of the write that failed.
int WriteAll(int descriptor, std::string_view bytes);

} // namespace holecraft
