/*
 * Turns a PDF into comparable text by running two outside tools in turn and splitting what the
 * second prints into pages, lines and words.
 */
#include "tests/Support/Pdf.h"

#include "tests/Support/Tools.h"

#include <sstream>

namespace kora::Test {

std::vector<std::vector<std::string>> pdfPages(std::filesystem::path const& file, std::string const& password)
{
    // Run only for its exit code: toolOutput throws unless that is zero, and the text is dropped.
    toolOutput({"qpdf", "--check", "--password=" + password, file});
    std::istringstream text(toolOutput({"pdftotext", "-layout", "-upw", password, file, "-"}));

    std::vector<std::vector<std::string>> pages;
    for (std::string page; std::getline(text, page, '\f');) {
        // Added before any line is found, so a page without text keeps its place as an empty
        // entry.
        pages.emplace_back();
        std::istringstream lines(page);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            line.clear();
            for (std::string word; words >> word;)
                line += (line.empty() ? "" : " ") + word;
            if (!line.empty())
                pages.back().push_back(line);
        }
    }
    return pages;
}

} // namespace kora::Test
