// The way of the rows from the buffer into the files, whatever happens meanwhile.

#include "tests/KrData/RecorderTest.h"

namespace kora::Test {
namespace {

using namespace testing;

// The fixture's counter numbers the rows, so comparing recordedCounts() with counts(first, last)
// reveals lost, doubled and swapped rows alike. At one row per 10 ms, a SaveInterval of 3000 makes
// batches of 300 rows.
class Saving : public RecorderTest {
protected:
    /// Cycles in which idle time does not get its turn.
    void runWithoutIdleTime(int cycles)
    {
        for (int cycle = 0; cycle < cycles; ++cycle) {
            plc.runTasks();
            plc.runDeferred();
        }
    }

    // Falls back to 0 once a stopped recording has saved its last rows, so tests read it before
    // stop().
    int samples() const { return static_cast<int>(recorder.Info.TotalSamples); }
};

TEST_F(Saving, FailingDeviceCostsNoRow)
{
    struct Case {
        std::function<void()> fail;
        Status status;
    };
    config.set("SaveInterval", 3000);
    enableWithCounter();
    for (Case const& each : {Case{[&] { device.failWritesAfter(100); }, krDATA_ERR_FILE_SYSTEM},
                             Case{[&] { device.vanish(); }, krDATA_ERR_INVALID_FILE_DEV},
                             Case{[&] { plc.idle().refuse(); }, Host::HAND_OVER_REFUSED}}) {
        start();
        // The save at 3 s still succeeds and the fault is met by the one at 6 s, hence at least
        // 600 rows in taken.
        plc.runFor(4s);
        each.fail();
        plc.runUntil([&] { return recorder.Error; });
        plc.runFor(1s);
        EXPECT_EQ(Status(recorder.StatusID), each.status);
        EXPECT_FALSE(recorder.Recording);
        int const taken = samples();

        device.repair();
        pulse(recorder.ErrorReset);
        stop();
        EXPECT_EQ(recorder.StatusID, 0);
        EXPECT_GE(taken, 600);
        EXPECT_EQ(recordedCounts(), counts(1, taken));
        removeFiles();
    }
}

TEST_F(Saving, RowsWaitForADeviceName)
{
    enableWithCounter();
    start();
    plc.runFor(50ms);
    recorder.DeviceName = nullptr;
    stop();
    EXPECT_EQ(recorder.StatusID, krDATA_ERR_INVALID_FILE_DEV);

    auto const& other = plc.device("Other");
    // No ErrorReset is needed: a valid name brings the save about, on the device named now rather
    // than the one named at the start.
    recorder.DeviceName = text("Other");
    plc.runFor(50ms);
    EXPECT_THAT(rowsOf(readFile(other.directory() / "data.csv")), SizeIs(5));
}

TEST_F(Saving, DeviceNameThatGoesDuringARecordingShowsAtTheNextSave)
{
    config.set("SaveInterval", 3000);
    enableWithCounter();
    start();
    recorder.DeviceName = nullptr;
    plc.runFor(4s);
    EXPECT_EQ(recorder.StatusID, krDATA_ERR_INVALID_FILE_DEV);

    recorder.DeviceName = text("Records");
    pulse(recorder.ErrorReset);
    plc.runFor(1s);
    int const taken = samples();
    stop();
    EXPECT_EQ(recorder.StatusID, 0);
    EXPECT_EQ(recordedCounts(), counts(1, taken));
}

TEST_F(Saving, GoesOnAfterAMonthWithoutARow)
{
    // 2,592,000,000 ms fits 32 bits unsigned but exceeds 2,147,483,647, so a signed time
    // difference would be negative and no save would fall due. The U keeps the product from
    // overflowing an int.
    constexpr std::uint32_t MONTH = 30U * 24 * 3600 * 1000;
    recorder.RecordMode = krDATA_RECORD_MODE_TRIGGER;
    enableWithCounter();
    start();
    plc.clock().setMilliseconds(plc.clock().milliseconds() + MONTH);
    pulse(recorder.Trigger);
    // No stop() follows, so the row must reach the file by a timed save.
    plc.runFor(11s);
    EXPECT_EQ(recordedCounts(), counts(1, 1));
}

TEST_F(Saving, BatchThatWasNotWrittenDoesNotCompleteTheRecording)
{
    config.set("SaveInterval", 3000).set("MaxFileSize", 8);
    auto& number = variable<double>("gNumber");
    enable();
    registerPv("gNumber");
    start();
    plc.runFor(3100ms);
    number = 1e-7 / 3; // Its text would fill the only file with the second batch.
    device.vanish();
    plc.runUntil([&] { return recorder.Error; });
    // A file is full by what was written, not by what was formatted, so the lost batch must not
    // raise RecordingCompleted either.
    EXPECT_FALSE(recorder.RecordDone);
    EXPECT_THAT(plc.alarms(), IsEmpty());
}

TEST_F(Saving, FullBufferKeepsItsNewestRowsWholeAlsoAcrossAFailedSave)
{
    // 82 entries hold 16 rows of 5.
    config.set("BufferSize", 1).set("AutoSave", false);
    // Marks the last entry of a row: if the buffer dropped single entries instead of whole rows,
    // the endings checked below would shift.
    variable<std::int16_t[3]>("gRest")[2] = -1;
    enableWithCounter();
    registerPv("gRest");
    device.vanish();
    record(40);
    device.repair();
    pulse(recorder.ErrorReset);
    stop();
    // Of 40 rows the newest 16 remain, so the first is 40 - 16 + 1 = 25.
    EXPECT_EQ(recordedCounts(), counts(25, 40));
    EXPECT_THAT(rows(), Each(EndsWith(";0;0;-1;")));
}

TEST_F(Saving, RowsDroppedWhileABatchIsWrittenTakeNoOthersWithThem)
{
    // The device stays busy with the first batch until the buffer of 41 rows has turned over.
    config.set("BufferSize", 1).set("AutoSave", false);
    enableWithCounter();
    start();
    plc.runFor(100ms);
    recorder.Record = false;
    // One cycle is enough to notice the end of Record and hand over the batch of 10 rows, but not
    // to write it.
    runWithoutIdleTime(1);
    device.answerBusy(1, Host::FileCall::Write, UINT32_MAX);
    plc.start();
    plc.runUntil([&] { return device.calls(Host::FileCall::Write) > 0; });
    start();
    // More than 50 rows have come since row 10, so the 41-row buffer no longer holds any row of
    // the batch being written.
    plc.runUntil([&] { return samples() > 60; });
    // The count is final only after a cycle has seen Record withdrawn. Both accesses happen
    // between cycles because the controller now runs by itself.
    plc.betweenCycles([&] { recorder.Record = false; });
    plc.cycle();
    int const taken = plc.betweenCycles([&] { return samples(); });
    device.repair();
    stop();

    // With taken = 65 the file holds 1 to 10 and 25 to 65. If the finished batch removed ten rows
    // from the buffer without asking whether they were still its own, 25 to 34 would be missing.
    std::vector<int> expected = counts(1, 10);
    for (int const count : counts(taken - 40, taken))
        expected.push_back(count);
    EXPECT_EQ(recordedCounts(), expected);
}

TEST_F(Saving, RowsSampledAfterASaveAreSavedAtTheStop)
{
    config.set("SaveInterval", 3000);
    enableWithCounter();
    start();
    // The save due at row 300 has to wait until row 305 is in; row 306 comes after it and is left
    // to stop().
    runWithoutIdleTime(305);
    plc.runIdle();
    runWithoutIdleTime(1);
    stop();
    EXPECT_EQ(recordedCounts(), counts(1, 306));
    EXPECT_THAT(files(), SizeIs(1));
}

TEST_F(Saving, LastAllowedFileEndsTheRecording)
{
    config.set("SaveInterval", 3000).set("MaxFileSize", 1).set("MaxNumberOfFiles", 2);
    enableWithCounter();
    start();
    // 300 rows make over 2 KB of text, so each save fills one file of 1 KB and the second ends the
    // recording at row 600.
    plc.runUntil([&] { return recorder.RecordDone; });
    plc.runFor(1s);
    EXPECT_FALSE(recorder.Recording);
    EXPECT_EQ(recorder.Info.FileCount, 2);
    EXPECT_EQ(recordedCounts(), counts(1, 600));
    EXPECT_EQ(samples(), 600);
    EXPECT_THAT(plc.alarms(), ElementsAre("RecordingCompleted"));

    stop();
    EXPECT_FALSE(recorder.RecordDone);
    EXPECT_THAT(plc.alarmResets(), ElementsAre("RecordingCompleted"));
    record(3);
    // The limit of two applies to one recording: a new one opens a third file beside them.
    EXPECT_THAT(files(), SizeIs(3));
}

TEST_F(Saving, LastAllowedFileTakesTheBatchThatFillsIt)
{
    config.set("SaveInterval", 2000).set("MaxFileSize", 1).set("MaxNumberOfFiles", 1);
    recorder.SamplingTime = 100;
    enableWithCounter();
    // Threaded, rows come in while a save runs; the save after them is the one that fills the file.
    for (bool const threaded : {false, true}) {
        SCOPED_TRACE(threaded ? "threaded" : "stepped");
        if (threaded)
            plc.start();
        start();
        plc.runUntil([&] { return recorder.RecordDone; });
        if (threaded)
            plc.stop();

        std::string const text = content();
        // A save interval brings 20 rows of 8 bytes at most.
        EXPECT_GE(text.size(), 1024U);
        // A save may leave the file just short of 1024 bytes, and the next batch still goes in
        // whole, so 1023 + 160 = 1183 bytes is the most it can reach.
        EXPECT_LT(text.size(), 1024U + 20 * 8);
        Lines const saved = rowsOf(text);
        EXPECT_EQ(recordedCounts(), counts(1, static_cast<int>(saved.size())));
        stop();
        removeFiles();
    }
}

TEST_F(Saving, SnapShotExportsTheRowsAndLeavesThem)
{
    config.set("AutoSave", false);
    enableWithCounter();
    start();
    plc.runFor(20ms);
    recorder.SnapShot = true;
    plc.runUntil([&] { return recorder.SnapShotDone; });
    EXPECT_THAT(rows("Exporteddata.csv"), ElementsAre("T;1;", "T;2;", "T;3;"));

    recorder.SnapShot = false;
    plc.cycle();
    EXPECT_FALSE(recorder.SnapShotDone);
    stop();
    EXPECT_EQ(recordedCounts(), counts(1, 5));
}

TEST_F(Saving, SnapShotThatFailedIsNotDoneByALaterSave)
{
    enableWithCounter();
    start();
    // The export fails without a name. The later save succeeds while SnapShot is still set, and
    // must not be taken for the export.
    recorder.DeviceName = nullptr;
    recorder.SnapShot = true;
    plc.cycle();
    recorder.DeviceName = text("Records");
    stop();
    EXPECT_THAT(files(), ElementsAre("data.csv"));
    EXPECT_FALSE(recorder.SnapShotDone);
}

TEST_F(Saving, LowMemoryAbortsTheRecordingButSavesItsRows)
{
    config.set("SaveInterval", 3000);
    plc.system().freeMemory = 1'550'000;
    enableWithCounter();
    start();
    plc.runUntil([&] { return recorder.Error; });
    EXPECT_EQ(recorder.StatusID, krDATA_ERR_RECORD_FAILURE);
    EXPECT_THAT(plc.alarms(), ElementsAre("RecordingAborted"));

    recorder.Record = false;
    // The rows up to the first save at 3 s are written although the error has not been reset; a
    // count of 0 tells that this is finished.
    plc.runUntil([&] { return samples() == 0; });
    EXPECT_EQ(recordedCounts(), counts(1, 300));

    plc.system().freeMemory = 100'000'000;
    pulse(recorder.ErrorReset);
    record(3);
    EXPECT_THAT(rows("data_1.csv"), SizeIs(3));
}

TEST_F(Saving, TextBeyondTheHeapIsSavedInSeveralBatches)
{
    // The two buffers leave less than 3 MB of the module's heap, and the rows make more text than that.
    config.set("BufferSize", 15000).set("PowerFailSafe", false).set("AutoSave", false);
    config.set("MaxNumberOfFiles", 100);
    std::fill_n(variable<double[100]>("gTiny"), 100, 1e-7 / 3);
    enableWithCounter();
    registerPv("gTiny");
    record(1500);
    EXPECT_EQ(recorder.StatusID, 0);
    EXPECT_EQ(recordedCounts(), counts(1, 1500));
}

TEST_F(Saving, TeardownWaitsForTheSave)
{
    enableWithCounter();
    start();
    plc.runFor(50ms);
    recorder.Record = false;
    // Hands the save over without letting it run. The block then has to stay Active, since the
    // pending save still needs the rows in its buffer.
    runWithoutIdleTime(1);
    recorder.Enable = false;
    runWithoutIdleTime(10);
    EXPECT_TRUE(recorder.Active);
    disable(recorder);
    EXPECT_EQ(recordedCounts(), counts(1, 5));
}

TEST_F(Saving, ThreadedCounterReachesRotatingFilesOnceAndInOrder)
{
    config.set("SaveInterval", 3000)
        .set("MaxFileSize", 1)
        .set("MaxNumberOfFiles", 1000)
        .set("BufferSize", 1000);
    auto& fast = plc.task(1ms);
    auto& sampler = block(KrDataRecorder, &fast);
    auto& count = variable<std::int32_t>("gCount") = 1;
    variable<float>("gWatched");
    variable<float>("gRestless");
    sampler = recorder;
    sampler.SamplingTime = 1;
    sampler.Enable = true;
    // The controller's clock runs fifty times as fast, so that saves follow each other closely.
    fast.add([&] {
        // TotalSamples + 1 is the number of the next row, so a row carries its own number even if
        // a cycle takes no sample.
        count = static_cast<std::int32_t>(sampler.Info.TotalSamples) + 1;
        plc.clock().setMilliseconds(plc.clock().milliseconds() + 50);
    });
    plc.start();
    plc.runUntil([&] { return sampler.Active; });
    registerPv("gCount");
    watchPv("gWatched", -1, 1);
    auto& restless = registerPv("gRestless");

    plc.betweenCycles([&] { sampler.Record = true; });
    // Every 100 rows the number format, a registration and the snapshot command change, so that
    // rows are saved while the settings around them move.
    for (std::uint32_t step = 1; step <= 10; ++step) {
        plc.runUntil([&] { return sampler.Info.TotalSamples >= step * 100; });
        config.set("DecimalDigits", step);
        plc.betweenCycles([&] {
            restless.Enable = !restless.Enable;
            sampler.SnapShot = !sampler.SnapShot;
        });
    }
    // Withdrawing Record and reading the count in the same gap keeps a cycle from adding a row
    // between the two.
    int const taken = plc.betweenCycles([&] {
        sampler.Record = false;
        return static_cast<int>(sampler.Info.TotalSamples);
    });
    plc.runUntil([&] { return !sampler.Recording; });
    plc.stop();

    EXPECT_FALSE(sampler.Error);
    EXPECT_EQ(recordedCounts(), counts(1, taken));
    EXPECT_THAT(files(), Contains("data_1.csv"));
}

} // namespace
} // namespace kora::Test
