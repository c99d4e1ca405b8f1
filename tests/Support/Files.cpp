/*
 * Reads and writes whole files in binary mode, so bytes pass through unchanged, and sorts
 * directory listings because directory_iterator promises no order.
 */
#include "tests/Support/Files.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kora::Test {

std::string readFile(std::filesystem::path const& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("Cannot read " + path.string());
    std::ostringstream content;
    // An empty file sets failbit on `content`, as nothing was inserted, but str() still returns an
    // empty string.
    content << file.rdbuf();
    return content.str();
}

void writeFile(std::filesystem::path const& path, std::string_view content)
{
    std::ofstream file(path, std::ios::binary);
    // Flushing inside the condition brings a late write error to the check; the destructor would
    // swallow it.
    if (!(file << content << std::flush))
        throw std::runtime_error("Cannot write " + path.string());
}

std::vector<std::string> fileNames(std::filesystem::path const& directory)
{
    std::vector<std::string> names;
    for (auto const& entry : std::filesystem::directory_iterator(directory))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace kora::Test
