/// Real files, as a test prepares and inspects them. Each function throws when it fails.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kora::Test {

std::string readFile(std::filesystem::path const& path);
/// Replaces the file.
void writeFile(std::filesystem::path const& path, std::string_view content);
/// The names in a directory, sorted.
std::vector<std::string> fileNames(std::filesystem::path const& directory);

} // namespace kora::Test
