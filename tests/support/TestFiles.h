#pragma once

#include <filesystem>
#include <string>

namespace holecraft::testing {

/// The whole file as bytes; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

/// Writes the bytes as the whole file, replacing what was there.
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

} // namespace holecraft::testing
