#pragma once

#include "tests/KrData/RecorderTest.h"
#include "tests/Support/Pdf.h"

namespace kora::Test {

/// A recorder that saves every two seconds: 200 rows, and for a counter about 1.5 KiB.
class FilesTest : public RecorderTest {
protected:
    FilesTest();

    std::filesystem::path path(std::string const& file) const { return device.directory() / file; }
    /// The first value of each row in "data.pdf", "data_1.pdf" and so on, as far as they exist.
    std::vector<int> reportedCounts() const;
    /// Runs until so many more saves are over.
    void runSaves(int count = 1) { plc.runFor(count * 2s); }
    /// Pulses `ErrorReset` and runs the saves that follow.
    void acknowledge();

    /// How many samples the last recording has taken.
    int samples = 0;
};

} // namespace kora::Test
