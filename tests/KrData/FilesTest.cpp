/*
 * Supplies what the file tests share: settings with a short save interval, the sample count of the
 * last recording, and the rows read back from finished reports. A task notes the count in each
 * cycle, so a test can compare it with the rows later.
 */
#include "tests/KrData/FilesTest.h"

#include <map>

namespace kora::Test {

FilesTest::FilesTest()
{
    config.set("SaveInterval", 2000).set("MaxNumberOfFiles", 100);
    task.add([this] {
        // A count of zero is skipped, so the last recording's total outlives a reset of the
        // counter.
        if (recorder.Info.TotalSamples > 0)
            samples = static_cast<int>(recorder.Info.TotalSamples);
    });
}

std::vector<int> FilesTest::reportedCounts() const
{
    // Sorts by number, as "data_10.pdf" would come before "data_2.pdf" by name. "data.pdf" counts
    // as 0 and leads.
    std::map<int, std::string> bySuffix;
    for (std::string const& file : files())
        if (file.starts_with("data") && file.ends_with(".pdf"))
            bySuffix[file == "data.pdf" ? 0 : std::stoi(file.substr(file.find('_') + 1))] = file;
    std::vector<int> values;
    for (auto const& entry : bySuffix)
        for (Lines const& page : pdfPages(path(entry.second)))
            for (std::string const& line : page)
                if (line.starts_with("T "))
                    values.push_back(std::stoi(line.substr(2)));
    return values;
}

void FilesTest::acknowledge()
{
    pulse(recorder.ErrorReset);
    plc.runFor(100ms);
}

} // namespace kora::Test
