// The names of CSV record files, their rotation, and which files a recording may touch.

#include "tests/KrData/FilesTest.h"

#include <cstring>

namespace kora::Test {
namespace {

using namespace testing;

// Drives a recorder on a simulated PLC and checks the files it leaves behind by name, row and
// byte. Settings come first, then the recorder is enabled, started and run through saves, power
// failures or snapshots before the directory is read. With the counter variable a save carries 200
// samples, so the counts in a file tell which saves went into it. Tests that loop over cases share
// one recorder and one directory, so each pass clears its files before the next. Files planted
// under similar names must come through unchanged.
constexpr Status FILE_NAME_NOT_GENERATED{0xC0900D51U};
// Serves both as the expected start of a recorded file and as the whole content of planted files,
// which then look like genuine records with no rows. It has 32 bytes: 7 for the separator line, 6
// for the empty lines and 19 for the column names.
constexpr char const* HEAD = "sep=;\r\n\r\n\r\n\r\nTimestamp;gCount;\r\n";

using Rotation = FilesTest;

TEST_F(Rotation, NamesComeFromThePatternAndAvoidWhatExists)
{
    struct Case {
        std::string pattern;
        std::string existing;
        Lines added;
    };
    Case const cases[] = {
        {"data.csv", "other.csv", {"data.csv", "data_1.csv", "data_2.csv"}},
        {"data.csv", "data_1.csv", {"data.csv", "data_2.csv", "data_3.csv"}},
        {"data.csv", "data.csv", {"data_1.csv", "data_2.csv", "data_3.csv"}},
        {"Log_%H%M.csv", "other.csv", {"Log_0800.csv", "Log_0800_1.csv", "Log_0800_2.csv"}},
        {"%S.csv", "02.csv", {"02_1.csv", "04.csv", "05.csv"}},
        {"log", "other.csv", {"log", "log_1", "log_2"}},
        {std::string(101, 'x'),
         "other.csv",
         {"temporaryFileName.txt", "temporaryFileName_1.txt", "temporaryFileName_2.txt"}},
    };
    // With a limit of 0 each save starts a file, so the 500 samples below make three: 200, 200 and
    // 100.
    config.set("MaxFileSize", 0);
    enableWithCounter();
    for (Case const& known : cases) {
        SCOPED_TRACE(known.pattern);
        config.set("FileNamePattern", known.pattern);
        writeFile(path(known.existing), "foreign");
        // The clock runs on while recording, so each case sets it back. "%S.csv" shows why: its
        // saves fall at seconds 2, 4 and 5, and only the first meets the planted 02.csv and needs
        // a suffix.
        plc.clock().setDate(Host::Clock::FIRST_DATE + 8h);
        record(500);

        EXPECT_EQ(content(known.existing), "foreign");
        std::filesystem::remove(path(known.existing));
        EXPECT_EQ(files(), known.added);
        for (std::string const& file : files()) {
            EXPECT_THAT(content(file), StartsWith(HEAD));
            std::filesystem::remove(path(file));
        }
    }
    // Once for each file that needs a name.
    EXPECT_THAT(plc.log(),
                Contains(Logged(FILE_NAME_NOT_GENERATED, ElementsAre(std::string(101, 'x')))).Times(3));
}

TEST_F(Rotation, PatternThatCouldLeaveTheDeviceFailsTheSaveBeforeAnyFileIsMade)
{
    // The parent directory is listed before and after, because a name such as "../x" would put its
    // file there, where files() would not show it.
    std::filesystem::path const outside = device.directory().parent_path();
    Lines const around = fileNames(outside);
    enableWithCounter();
    for (auto const type : {krDATA_FILE_TYPE_CSV, krDATA_FILE_TYPE_PDF}) {
        for (std::string const pattern :
             {"../x", "..\\x", "/x", "\\x", "C:x", "%.%./x", "%/x", "C%:x", "USB1:%Y.csv", "USB1%:x"}) {
            SCOPED_TRACE(pattern);
            config.set("FileNamePattern", pattern).set("Format/FileType", type);
            // The log keeps growing over the rounds, so only entries after this position may count
            // for the current pattern.
            std::size_t const earlier = plc.log().size();
            start();
            pulse(recorder.SnapShot);
            stop();
            EXPECT_EQ(recorder.StatusID, krDATA_ERR_FILE_SYSTEM);
            // The snapshot's refusal names the pattern that the user set.
            std::vector const log = plc.log();
            EXPECT_THAT(
                std::vector(log.begin() + static_cast<std::ptrdiff_t>(earlier), log.end()),
                AllOf(Contains(Logged(FILE_NAME_NOT_GENERATED, ElementsAre(pattern))),
                      Not(Contains(Logged(FILE_NAME_NOT_GENERATED, ElementsAre("Exported" + pattern))))));
            disable(recorder); // Without the rows that wait.
            restart();
        }
    }
    // An empty directory alone would not show a file that was made and then removed or renamed;
    // the call counters would.
    EXPECT_EQ(device.calls(Host::FileCall::Create), 0U);
    EXPECT_EQ(device.calls(Host::FileCall::Rename), 0U);
    EXPECT_THAT(files(), IsEmpty());
    EXPECT_EQ(fileNames(outside), around);
}

TEST_F(Rotation, TimesWithColonsNameRecordsAndSnapshots)
{
    struct Case {
        std::string pattern;
        std::string name; ///< Without the extension.
    };
    Case const cases[] = {
        {"Log%T.csv", "Log08:00:00"},
        {"Line%H:%M.csv", "Line08:00"},
        {"Shift%R.csv", "Shift08:00"},
        {"%T.csv", "08:00:00"},
        // Only "Exported" stands in front of the snapshot's name, which is not the name of a device.
        {"1A:%Y.csv", "1A:2025"},
    };
    enableWithCounter();
    for (auto const type : {krDATA_FILE_TYPE_CSV, krDATA_FILE_TYPE_PDF}) {
        for (Case const& known : cases) {
            SCOPED_TRACE(known.pattern);
            config.set("FileNamePattern", known.pattern).set("Format/FileType", type);
            // Names with %T contain the seconds, so each case starts at 08:00:00 and runs for only
            // a few cycles before stop() saves.
            plc.clock().setDate(Host::Clock::FIRST_DATE + 8h);
            start();
            plc.cycle();
            pulse(recorder.SnapShot);
            stop();

            EXPECT_EQ(recorder.StatusID, 0);
            std::string const extension = type == krDATA_FILE_TYPE_PDF ? ".pdf" : ".csv";
            // The order depends on the pattern: "08:00:00.csv" sorts before
            // "Exported08:00:00.csv", but "Log08:00:00.csv" sorts after its snapshot.
            EXPECT_THAT(files(),
                        UnorderedElementsAre(known.name + extension, "Exported" + known.name + extension));
            for (std::string const& file : files())
                EXPECT_THAT(content(file), StartsWith(type == krDATA_FILE_TYPE_PDF ? "%PDF" : HEAD));
            removeFiles();
        }
    }
}

TEST_F(Rotation, BatchThatWouldReachTheSizeLimitStartsAFile)
{
    // The head has 30 bytes; a row has 5 and its text.
    auto& value = variable<char[600]>("gText");
    // The limit counts in units of 1024 bytes. The first two rows give 30 + 470 + 523 = 1023 and
    // share a file; the last two would give 30 + 470 + 524 = 1024, so the fourth row moves to
    // data_2.csv.
    config.set("MaxFileSize", 1);
    recorder.RecordMode = krDATA_RECORD_MODE_TRIGGER;
    config.set("BufferSize", 1000);
    enable();
    registerPv("gText", "", "Note");
    start();
    for (std::size_t const length : {465, 518, 465, 519}) {
        // Clears the longer text of the round before; otherwise 465 characters written over 518
        // would still read as 518.
        std::memset(value, 0, sizeof value);
        std::memset(value, 'x', length);
        pulse(recorder.Trigger);
        // Saving after each trigger makes every batch a single row, so the size check is made row
        // by row.
        runSaves();
    }
    EXPECT_THAT(files(), ElementsAre("data.csv", "data_1.csv", "data_2.csv"));
    EXPECT_EQ(content().size(), 1023U);
    EXPECT_EQ(content("data_1.csv").size(), 500U);
    EXPECT_EQ(recorder.Info.FileCount, 3);
    EXPECT_STREQ(recorder.Info.CurrentFileName, "data_2.csv");
}

TEST_F(Rotation, FiniteRecordingEndsWithItsLastFile)
{
    config.set("MaxFileSize", 4);
    enableWithCounter();
    for (int const limit : {2, 0}) {
        config.set("MaxNumberOfFiles", limit);
        start();
        // The recording has to finish by itself; stop() comes only afterwards.
        plc.runUntil([&] { return recorder.RecordDone; });
        stop();
        EXPECT_EQ(files().size(), std::max(limit, 1));
        // With a limit of 4096 bytes, rows 1 to 400 take 3124 with the head, and 200 more would
        // make 4724. The second file therefore begins at 401 and, being the last, also takes 801
        // to 1000. A limit of 0 files ends after the first save.
        EXPECT_EQ(recordedCounts(), counts(1, samples));
        // Two saves fit into the first file; the last one takes the third, which fills it.
        EXPECT_EQ(samples, limit == 0 ? 200 : 1000);
        for (std::string const& file : files())
            std::filesystem::remove(path(file));
    }
    EXPECT_THAT(plc.alarms(), ElementsAre("RecordingCompleted", "RecordingCompleted"));
}

TEST_F(Rotation, RingDeletesOnlyFilesOfItsOwnRecording)
{
    config.set("MaxFileSize", 0).set("MaxNumberOfFiles", 2).set("OverwriteOldestFile", true);
    enableWithCounter();
    record(900);
    // The five saves made data.csv to data_4.csv; the last two hold 601 to 800 and 801 to 900.
    EXPECT_THAT(files(), ElementsAre("data_3.csv", "data_4.csv"));
    EXPECT_EQ(recordedCounts(), counts(601, 900));

    record(500);
    // The second recording makes data.csv, data_1.csv and data_2.csv and deletes its own oldest,
    // data.csv. The two files of the first recording neither count towards its limit nor get
    // deleted.
    EXPECT_THAT(files(), ElementsAre("data_1.csv", "data_2.csv", "data_3.csv", "data_4.csv"));
    EXPECT_THAT(plc.alarms(), IsEmpty());
}

TEST_F(Rotation, RestartGoesOnWithItsOwnFilesOnly)
{
    config.set("MaxFileSize", 4).set("MaxNumberOfFiles", 2).set("OverwriteOldestFile", true);
    enableWithCounter();
    start();
    runSaves(3);
    failPower();
    // Each name comes close to data_N.csv but misses it: another stem, a further extension, or no
    // number after the underscore. Their head matches the recorder's, so only the name can tell
    // them apart.
    Lines const strangers{"dashboard_1.csv", "data_1.csv.bak", "data_x.csv", "data_.csv", "database_2.csv"};
    for (std::string const& name : strangers)
        writeFile(path(name), HEAD);
    restart();
    record(500);

    for (std::string const& name : strangers) {
        EXPECT_EQ(content(name), HEAD);
        std::filesystem::remove(path(name));
    }
    EXPECT_THAT(files(), ElementsAre("data_1.csv", "data_2.csv"));
    // Before the power failure data.csv held 1 to 400 and data_1.csv 401 to 600. The latter is
    // continued to 800, then data_2.csv pushes out data.csv.
    EXPECT_EQ(recordedCounts(), counts(401, 1100));
}

TEST_F(Rotation, RestartLeavesAloneTheFilesOfAnotherPatternWhoseNamesFit)
{
    // What a recorder of "gOther" with the pattern data_%M.csv makes at 08:00 and 08:12, after the cut.
    std::string const other = "sep=;\r\n\r\n\r\n\r\nTimestamp;gOther;\r\nT;7;\r\n";
    Lines const others{"data_00.csv", "data_12.csv"};
    config.set("MaxNumberOfFiles", 2);
    enableWithCounter();
    // A finite recording goes on with its file; a ring that starts a file with each save deletes its own.
    for (bool const ring : {false, true}) {
        SCOPED_TRACE(ring ? "ring" : "finite");
        config.set("MaxFileSize", ring ? 0 : 8).set("OverwriteOldestFile", ring);
        start();
        runSaves();
        failPower();
        // Written while the power is off, so the recorder first meets them when it looks for its
        // files after the restart.
        for (std::string const& name : others)
            writeFile(path(name), other);
        restart();
        start();
        runSaves(2);
        stop();

        for (std::string const& name : others) {
            EXPECT_EQ(content(name), other) << name;
            std::filesystem::remove(path(name));
        }
        if (ring)
            EXPECT_THAT(files(), SizeIs(2));
        else
            EXPECT_THAT(files(), ElementsAre("data.csv"));
        std::vector<int> const recorded = recordedCounts();
        // Guards the call of front() below, which needs at least one element.
        ASSERT_THAT(recorded, Not(IsEmpty()));
        // The ring has deleted its oldest rows, so its counts start later than 1, but must still
        // run without a gap to the newest sample.
        EXPECT_EQ(recorded, counts(ring ? recorded.front() : 1, samples));
        removeFiles();
    }
}

TEST_F(Rotation, RestartFindsTimeBasedNamesWithSuffixOrWithoutAnyFile)
{
    config.set("FileNamePattern", "%e_%k.csv")
        .set("MaxFileSize", 0)
        .set("MaxNumberOfFiles", 2)
        .set("OverwriteOldestFile", true);
    enableWithCounter();
    start();
    runSaves(2);
    failPower();
    writeFile(path("a_b.csv"), HEAD);
    // 250 hours are 10 days and 10 hours, hence the 11th at 10 o'clock. The files from before the
    // failure carry another time, yet the ring must find and delete them to stay at two.
    plc.clock().setDate(Host::Clock::FIRST_DATE + 250h);
    restart();
    start();
    runSaves(2);
    EXPECT_THAT(files(), ElementsAre("11_10.csv", "11_10_1.csv", "a_b.csv"));

    failPower();
    // Now nothing of the recording is left to find, and the name without a suffix is free again.
    std::filesystem::remove(path("11_10.csv"));
    std::filesystem::remove(path("11_10_1.csv"));
    restart();
    record(100);
    EXPECT_THAT(files(), ElementsAre("11_10.csv", "a_b.csv"));
}

TEST_F(Rotation, VanishedFileIsWrittenAgainAndANamesakeIsLeftAlone)
{
    enableWithCounter();
    start();
    runSaves();
    std::filesystem::remove(path("data.csv"));
    runSaves();
    // Takes sample 401, which waits unsaved until stop() writes it to the other device.
    plc.cycle();
    EXPECT_THAT(content(), StartsWith(HEAD));
    EXPECT_EQ(recordedCounts(), counts(201, 400));
    EXPECT_EQ(recorder.Info.FileCount, 1);

    std::filesystem::path const stick = plc.device("Stick").directory();
    // Same name and same head as the recorder's own file, so appending would look plausible; the
    // row must go to data_1.csv instead.
    writeFile(stick / "data.csv", HEAD);
    recorder.DeviceName = text("Stick");
    stop();
    EXPECT_EQ(readFile(stick / "data.csv"), HEAD);
    EXPECT_EQ(readFile(stick / "data_1.csv"), HEAD + std::string("T;401;\r\n"));
}

TEST_F(Rotation, FileThatCannotBeOpenedIsReplaced)
{
    enableWithCounter();
    start();
    runSaves();
    std::filesystem::resize_file(path("data.csv"), std::uintmax_t{1} << 32); // Beyond the runtime's reach.
    runSaves();
    EXPECT_THAT(rows("data_1.csv"), SizeIs(200));
    EXPECT_FALSE(recorder.Error);
}

TEST_F(Rotation, EachExportIsAFileOfItsOwn)
{
    config.set("AutoSave", false);
    enableWithCounter();
    start();
    plc.cycle();
    pulse(recorder.SnapShot);
    pulse(recorder.SnapShot);
    EXPECT_THAT(files(), ElementsAre("Exporteddata.csv", "Exporteddata_1.csv"));
    EXPECT_EQ(content("Exporteddata.csv"), HEAD + std::string("T;1;\r\nT;2;\r\n"));
    // An export does not empty the buffer: the second one repeats rows 1 and 2 and adds the two
    // sampled since.
    EXPECT_THAT(rows("Exporteddata_1.csv"), SizeIs(4));
}

} // namespace
} // namespace kora::Test
