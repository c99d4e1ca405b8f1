// A recording with rotation meets a fault at each of its file calls in turn.

#include "tests/KrData/FilesTest.h"

namespace kora::Test {
namespace {

using namespace testing;

class FileFault : public FilesTest, public WithParamInterface<KrDataFileTypeEnum> {
protected:
    FileFault()
    {
        // A batch has ten rows, and two batches make a file.
        config.set("Format/FileType", GetParam()).set("MaxFileSize", 1).set("MaxNumberOfFiles", 4);
        // The long time stamps only add bulk, so that few rows fill a file. A report pads with
        // spaces, which keeps "T" apart from the count when its lines are read.
        config.set("TimeStampPattern", makesReports() ? "T" + std::string(48, ' ') : std::string(36, 'T'));
        // Ten samples of 200 ms fill the two seconds between saves.
        recorder.SamplingTime = 200;
        enableWithCounter();
    }

    static bool makesReports() { return GetParam() == krDATA_FILE_TYPE_PDF; }

    void recordThreeBatches()
    {
        start();
        // Ends early on an error, as further cycles would add nothing to the case.
        for (int cycle = 0; cycle < 500 && !recorder.Error; ++cycle)
            plc.cycle();
    }

    /// Empties the device.
    void expectEachRowOnceAndNothingElse()
    {
        EXPECT_FALSE(recorder.Error);
        EXPECT_EQ(device.openHandles(), 0U);
        // The counter starts at 1 and grows by one with each sample, so a lost, repeated or
        // misplaced row breaks the equality.
        EXPECT_EQ(makesReports() ? reportedCounts() : recordedCounts(), counts(1, samples));
        for (std::string const& file : files()) {
            EXPECT_THAT(file, MatchesRegex(makesReports() ? "data(_.)?\\.pdf" : "data(_.)?\\.csv"));
            EXPECT_THAT(content(file),
                        StartsWith(makesReports() ? "%PDF" : "sep=;\r\n\r\n\r\n\r\nTimestamp;gCount;\r\nT"));
            // The next round must start without files, or old rows would be counted again.
            std::filesystem::remove(path(file));
        }
    }
};

TEST_P(FileFault, FailedCallCostsNoRowAndRepeatsNone)
{
    int reported = 0;
    // The fault moves on by one call in each round. Once it is still pending after a round, the
    // recording has made fewer calls than that, and all of them have had their turn.
    for (int call = 1; !device.isFaultPending() && !HasFailure(); ++call) {
        SCOPED_TRACE(call);
        device.failCall(call);
        recordThreeBatches();
        stop();
        reported += recorder.Error;
        // Clears the error and gives the rows still in the buffer time to be written, before the
        // files are checked.
        acknowledge();
        expectEachRowOnceAndNothingElse();
    }
    // Guards against faults that go unnoticed, with which the loop would prove little.
    EXPECT_GT(reported, 10);
}

TEST_P(FileFault, BusyCallIsRepeated)
{
    for (int call = 1; !device.isFaultPending() && !HasFailure(); ++call) {
        SCOPED_TRACE(call);
        device.answerBusy(call, Host::FileCall::Any, 2);
        recordThreeBatches();
        stop();
        EXPECT_FALSE(recorder.Error);
        // Two batches fill the first file and the third opens the second.
        EXPECT_THAT(files(), SizeIs(2));
        for (std::string const& file : files())
            std::filesystem::remove(path(file));
    }
}

TEST_P(FileFault, PowerFailureBetweenTwoCallsCostsNoRowAndRepeatsNone)
{
    for (int calls = 0; !HasFailure(); ++calls) {
        SCOPED_TRACE(calls);
        device.vanish(calls);
        recordThreeBatches();
        if (!recorder.Error)
            stop();
        // No error even after the stop means that the device outlasted the whole recording, so no
        // later point is left to try.
        if (!recorder.Error) {
            EXPECT_GT(calls, 10);
            break;
        }
        failPower();
        restart();
        // Recording goes on after the restart, so the rows kept in the buffer and the new ones
        // must join without a gap.
        record(30);
        expectEachRowOnceAndNothingElse();
    }
}

TEST_P(FileFault, FailedCallAfterARestartCostsNoRow)
{
    for (int call = 1; !device.isFaultPending() && !HasFailure(); ++call) {
        SCOPED_TRACE(call);
        recordThreeBatches();
        runSaves();
        failPower();
        // Set after the power failure, so that the calls counted are those of the restart and what
        // follows it.
        device.failCall(call);
        restart();
        record(30);
        acknowledge();
        expectEachRowOnceAndNothingElse();
    }
}

INSTANTIATE_TEST_SUITE_P(, FileFault, Values(krDATA_FILE_TYPE_CSV, krDATA_FILE_TYPE_PDF),
                         [](auto const& type) { return type.param == krDATA_FILE_TYPE_PDF ? "Pdf" : "Csv"; });

} // namespace
} // namespace kora::Test
