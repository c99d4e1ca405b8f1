/// PDF files as `qpdf` and `pdftotext` see them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kora::Test {

/// The lines of each page that hold text, with single spaces between their words. Throws for a file that
/// is not sound, or that the password does not open.
std::vector<std::vector<std::string>> pdfPages(std::filesystem::path const& file,
                                               std::string const& password = "");

} // namespace kora::Test
