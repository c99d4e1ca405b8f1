// Starting, sampling by each mode, the block's outputs, limits and settings.

#include "tests/KrData/RecorderTest.h"

#include <limits>
#include <span>

namespace kora::Test {
namespace {

using namespace testing;

constexpr Status INVALID_ARGUMENT{0x80000008U};

using Recording = RecorderTest;

TEST_F(Recording, WritesTheRecordFileByteForByte)
{
    // The name takes the seconds and the stamp the milliseconds, so Log_%Y_%S.csv becomes
    // Log_2025_00.csv for a recording that starts on the full minute.
    config.set("TimeStampPattern", "%Y %m %d %H:%M:%S:%L").set("FileNamePattern", "Log_%Y_%S.csv");
    auto& temperature = variable<float>("gTemp") = 21.456F;
    auto& speeds = variable<std::int16_t[2]>("gSpeed");
    speeds[1] = -7;
    recorder.Header = &keep(KrDataRecorderHeaderType{"Line 4", "Night shift"});
    recorder.SamplingTime = 100;
    enable();
    registerPv("gTemp", "degC", "Oven");
    // The factor turns -7 into the expected -3,5, and the empty unit leaves the title without a
    // second pair of brackets: the [0] and [1] there are the element indexes.
    registerPv("gSpeed", "", "Speed", 0.5F);

    // From 10 ms before the hour, rows are expected 100 and 200 ms past it. The running times of
    // 100 ms and 190 ms end before a third period is complete, so a further row would mean that
    // the period is counted wrongly.
    plc.clock().setDate(Host::Clock::FIRST_DATE + 8h - 10ms);
    start();
    plc.runFor(100ms);
    temperature = 8.2F;
    plc.runFor(190ms);
    stop();

    // Two decimal digits are the default here: 21.456 becomes 21,46, while 8.2 stays 8,2 because
    // trailing zeros are dropped. The two header texts fill the second and third line, and an
    // empty line precedes the titles.
    EXPECT_EQ(content("Log_2025_00.csv"), "sep=;\r\nLine 4\r\nNight shift\r\n\r\n"
                                          "Timestamp;Oven [degC];Speed [0];Speed [1];\r\n"
                                          "2025 01 01 08:00:00:100;21,46;0;-3,5;\r\n"
                                          "2025 01 01 08:00:00:200;8,2;0;-3,5;\r\n");
    EXPECT_THAT(plc.alarms(), IsEmpty());
}

TEST_F(Recording, EachModeSamplesOnItsOwnCauses)
{
    // Within 100 ms: two periods, one trigger and four changes.
    constexpr std::uint32_t SAMPLES_BY_MODE[] = {2, 1, 4, 2 + 1, 2 + 4, 1 + 4, 2 + 1 + 4};
    config.set("AutoSave", false);
    auto& value = variable<std::int32_t>("gValue");
    recorder.SamplingTime = 50;
    enable();
    registerPv("gValue");

    // The values 0 to 6 follow the order of the table. BadInputGivesItsStatus uses 7 as the value
    // that is no mode.
    for (int mode = 0; mode < 7; ++mode) {
        recorder.RecordMode = static_cast<KrDataRecordModeEnum>(mode);
        // The value differs from the last one of the previous mode, so a recorder that still
        // compared with that one would count one sample too many in the modes that watch changes.
        ++value; // The first value is no change.
        start();
        for (int cycle = 0; cycle < 10; ++cycle) {
            // The trigger stays high in cycles 2 to 4, and this counts as one cause: the rising
            // edge samples, the level does not.
            recorder.Trigger = cycle >= 2 && cycle < 5;
            // Adds one in each of the cycles 6 to 9, which makes the four changes.
            value += cycle >= 6;
            plc.cycle();
        }
        EXPECT_EQ(recorder.Info.TotalSamples, SAMPLES_BY_MODE[mode]) << "mode " << mode;
        EXPECT_EQ(recorder.StatusID, 0);
        stop();
    }
}

TEST_F(Recording, OutputsFollowARecordingAcrossTheWrapOfTheClock)
{
    // The interval counts in whole seconds: 3999 acts as 3 s, since no file exists after 2990 ms
    // and one does 20 ms later. The initial values give one row at the start, before the first
    // period.
    config.set("SaveInterval", 3999).set("SaveInitialValues", true);
    // Set before the block is enabled, and expected to be cleared by it, so that enabling starts
    // no recording of its own.
    recorder.Record = true;
    enableWithCounter();
    EXPECT_FALSE(recorder.Record);
    // The 32-bit millisecond counter overflows about one second into the recording. The sampling
    // periods and the 3 s to the first save therefore run across the wrap, where a comparison of
    // absolute times would stall or fire at once.
    plc.clock().setMilliseconds(UINT32_MAX - 1000);

    start();
    EXPECT_TRUE(recorder.CommandBusy);
    EXPECT_FALSE(recorder.Recording);
    // This is the row of the initial values, taken while the start is still busy.
    EXPECT_EQ(recorder.Info.TotalSamples, 1U);

    plc.runFor(2990ms);
    EXPECT_TRUE(recorder.Recording);
    EXPECT_FALSE(recorder.CommandBusy);
    // 299 periods and the initial row make 300 rows. 300 * 24 = 7200 bytes, which is 7 whole KB.
    EXPECT_EQ(recorder.Info.CurrentBufferSize, 7); // 300 rows of 24 bytes.
    EXPECT_THAT(files(), IsEmpty());

    plc.runFor(20ms);
    // The save after 3 s takes 300 periods and the initial row. The row of the following cycle is
    // counted in TotalSamples, which is 302, but waits in the buffer until stop() writes it.
    EXPECT_EQ(recordedCounts(), counts(1, 301));
    EXPECT_THAT(recorder.Info, FieldsAre(1, StrEq("data.csv"), content().size() / 1024, 0, 1, 302, 0, _));

    stop();
    EXPECT_EQ(recordedCounts(), counts(1, 302));
    EXPECT_FALSE(recorder.Recording);
    // After the stop only the number of registered PVs is left; the file count, the name, the
    // sizes and the samples are back at zero or empty.
    EXPECT_THAT(recorder.Info, FieldsAre(0, StrEq(""), 0, 0, 1, 0, 0, _));

    record(1);
    // The initial row comes on top of the one that record(1) asks for, and the new recording opens
    // the next file name.
    EXPECT_THAT(rows("data_1.csv"), ElementsAre("T;1;", "T;2;"));
}

TEST_F(Recording, SamplingTimeIsAtLeastOneCycle)
{
    struct Case {
        KrTime wanted;
        KrTime inForce;
        std::int32_t status;
        std::uint32_t samplesIn300ms;
    };
    enableWithCounter();
    // With cycles of 10 ms, 25 ms is accepted with a warning, but a row can only fall on a cycle:
    // one comes every 30 ms, so 300 ms give 10 rows and not 12. Times below a cycle, negative ones
    // too, are raised to 10 ms and give 30 rows.
    for (Case const each :
         {Case{100, 100, 0, 3}, Case{25, 25, krDATA_WRN_SAMPLING_TIME_MULTIP, 10},
          Case{5, 10, krDATA_WRN_SAMPLING_TIME, 30}, Case{-1, 10, krDATA_WRN_SAMPLING_TIME, 30}}) {
        SCOPED_TRACE(each.wanted);
        recorder.SamplingTime = each.wanted;
        start();
        plc.runFor(300ms);
        // The recorder writes the time in force back to its input, so the caller can see that 5 or
        // -1 became 10.
        EXPECT_EQ(recorder.SamplingTime, each.inForce);
        EXPECT_EQ(recorder.StatusID, each.status);
        EXPECT_EQ(recorder.Info.TotalSamples, each.samplesIn300ms);
        stop();
        pulse(recorder.ErrorReset);
    }
    EXPECT_THAT(plc.log(), Contains(AllOf(Logged(krDATA_WRN_SAMPLING_TIME, IsEmpty()),
                                          Field(&Host::LogEntry::integers, ElementsAre(10)))));
}

TEST_F(Recording, SaveIntervalIsBoundedByTheRealWidthOfARow)
{
    // 8,530 entries in rows of 10 last 8.53 s, of which 1 / 1.2 may be used.
    variable<char[81]>("gText");
    enableWithCounter();
    registerPv("gText");
    start();
    // 8.53 s / 1.2 = 7.1 s, and cut to whole seconds this is the 7 that the log gives. The wide
    // text column counts here, not the number of columns.
    EXPECT_EQ(recorder.StatusID, krDATA_WRN_SAVE_INTERVAL);
    EXPECT_THAT(plc.log(), Contains(AllOf(Logged(krDATA_WRN_SAVE_INTERVAL, IsEmpty()),
                                          Field(&Host::LogEntry::integers, ElementsAre(7)))));
    // 20 s are more than twice what the buffer holds. If the requested interval stayed in force,
    // rows would be overwritten before a save, and the counter would show a gap in the 2000 rows.
    plc.runFor(20s);
    stop();
    EXPECT_EQ(recordedCounts(), counts(1, 2000));
}

TEST_F(Recording, SaveIntervalBelowASecondTakesTheShortest)
{
    struct Case {
        std::int32_t requested;
        std::int32_t status;
        std::size_t filesAfter2s;
    };
    enableWithCounter();
    // Anything from 1 to 1000 is raised to 2 s with a warning, 2000 is taken as it is, and 0 turns
    // the timed saving off without a warning, so that no file appears while the recording runs.
    for (Case const each : {Case{1, krDATA_WRN_SAVE_INTERVAL, 1}, Case{500, krDATA_WRN_SAVE_INTERVAL, 1},
                            Case{999, krDATA_WRN_SAVE_INTERVAL, 1}, Case{1000, krDATA_WRN_SAVE_INTERVAL, 1},
                            Case{2000, 0, 1}, Case{0, 0, 0}}) {
        SCOPED_TRACE(each.requested);
        config.set("SaveInterval", each.requested);
        start();
        plc.runFor(1990ms);
        // Holds for each case: even a request of 1 ms saves nothing before 2 s have passed.
        EXPECT_THAT(files(), IsEmpty());
        plc.runFor(20ms);
        EXPECT_EQ(recorder.StatusID, each.status);
        EXPECT_THAT(files(), SizeIs(each.filesAfter2s));
        stop();
        pulse(recorder.ErrorReset);
        removeFiles();
    }
    // Four of the six cases are corrected, and each logs the 2 s that it got.
    EXPECT_THAT(plc.log(), Contains(AllOf(Logged(krDATA_WRN_SAVE_INTERVAL, IsEmpty()),
                                          Field(&Host::LogEntry::integers, ElementsAre(2))))
                               .Times(4));
}

TEST_F(Recording, BadInputGivesItsStatus)
{
    struct Case {
        char const* what;
        std::function<void()> prepare;
        Status status;
        /// Where the start fails, its cause.
        Matcher<std::vector<Host::LogEntry> const&> log = _;
    };
    // A case without a log matcher accepts any log. The cases with one also check that the cause
    // is told once, and not again in each cycle of the failed recording.
    Case const cases[] = {
        {"no device", [&] { recorder.DeviceName = nullptr; }, krDATA_ERR_INVALID_FILE_DEV,
         ElementsAre(Logged(krDATA_ERR_INVALID_FILE_DEV))},
        {"empty device", [&] { recorder.DeviceName = text(""); }, krDATA_ERR_INVALID_FILE_DEV,
         ElementsAre(Logged(krDATA_ERR_INVALID_FILE_DEV))},
        {"no mode", [&] { recorder.RecordMode = static_cast<KrDataRecordModeEnum>(7); }, INVALID_ARGUMENT},
        {"no buffer", [&] { config.set("BufferSize", 0); }, krDATA_ERR_RECORD_FAILURE,
         ElementsAre(Logged(krDATA_ERR_RECORD_FAILURE, _, Status(0xC0900D4EU)))},
        {"no buffer, no saving", [&] { config.set("BufferSize", 0).set("AutoSave", false); },
         krDATA_ERR_RECORD_FAILURE, Contains(Logged(krDATA_ERR_RECORD_FAILURE)).Times(1)},
        {"less than a row", [&] { config.set("BufferSize", 1).set("AutoSave", false); },
         krDATA_ERR_RECORD_FAILURE, Contains(Logged(krDATA_ERR_RECORD_FAILURE)).Times(1)},
    };
    variable<float[100]>("gValues");
    recorder.SamplingTime = 20;
    auto& registration = registerPv("gValues");
    for (Case const& each : cases) {
        SCOPED_TRACE(each.what);
        // Good values come back before each case, since prepare() changes just the setting that
        // the case is about and the changes of the case before would otherwise add up.
        recorder.DeviceName = text("Records");
        recorder.RecordMode = krDATA_RECORD_MODE_TIME;
        config.set("BufferSize", 2000).set("AutoSave", true);
        each.prepare();
        enable();
        // Each of the 100 elements becomes a column. Waiting for them makes sure that the status
        // comes from the bad setting and not from a PV that is still missing.
        plc.runUntil([&] { return recorder.Info.RegisteredPVCount == 100; });
        // Clears what enabling and registering logged, so that each.log is matched against the
        // entries of the start alone.
        plc.logJournal().clear();
        start();
        plc.runFor(50ms);
        EXPECT_EQ(Status(recorder.StatusID), each.status);
        EXPECT_THAT(plc.log(), each.log);
        EXPECT_EQ(recorder.Info.TotalSamples, 0U);
        stop();
        disable(recorder);
    }
    // The alarms add up over the loop: two of the six cases abort a recording, the others raise
    // none.
    EXPECT_THAT(plc.alarms(), ElementsAre("RecordingAborted", "RecordingAborted"));
    EXPECT_THAT(files(), IsEmpty());

    // The settings of the last case are still in force. The start must nevertheless name the
    // missing PV as its reason.
    disable(registration);
    enable();
    record(2);
    EXPECT_EQ(recorder.StatusID, krDATA_ERR_NO_PV_REGISTERED);
}

TEST_F(Recording, EmptySettingsKeepTheValue)
{
    // An empty setting is no request for a default. An empty pattern gives no time stamp and an
    // empty separator no character between the cells, so a row is just the number; an empty mark
    // falls back to the point. A limit of 0 files still lets the recording write one.
    config.set("DecimalMark", "").set("ColumnSeparator", "").set("TimeStampPattern", "");
    config.set("FileNamePattern", "a").set("MaxNumberOfFiles", 0);
    variable<double>("gValue") = 120.5;
    enable();
    registerPv("gValue");
    record(2);
    EXPECT_THAT(rows("a"), ElementsAre("120.5", "120.5"));
}

TEST_F(Recording, TextFormatChangesOnlyBetweenRecordings)
{
    variable<float>("gValue") = 1.25F;
    enable();
    registerPv("gValue");
    start();
    plc.cycle();
    // The settings change between two rows of one recording. The second row must still follow the
    // old format, or its cells would no longer fit the sep= line and the titles at the top of the
    // file.
    config.set("ColumnSeparator", "|").set("DecimalMark", ".").set("DecimalDigits", 1);
    plc.cycle();
    stop();
    record(1);
    EXPECT_EQ(content(), "sep=;\r\n\r\n\r\n\r\nTimestamp;gValue;\r\nT;1,25;\r\nT;1,25;\r\n");
    // The new format holds from the titles on, and with one digit 1.25 is rounded up to 1.3.
    EXPECT_EQ(content("data_1.csv"), "sep=|\r\n\r\n\r\n\r\nTimestamp|gValue|\r\nT|1.3|\r\n");
}

TEST_F(Recording, FormatThatNoReaderTakesBackFailsTheStartBeforeAnyFileCall)
{
    struct Case {
        char const* separator;
        char const* mark;
        char const* setting;
    };
    // A mark is refused if it could itself stand in a number: a digit, a sign, the e of an
    // exponent or a letter of inf and nan. The same holds for a mark equal to the separator, and
    // for line breaks in either setting. In "0," one bad character is enough.
    Case const cases[] = {
        {";", "5", "DecimalMark"},      {";", "-", "DecimalMark"},      {";", "+", "DecimalMark"},
        {";", "e", "DecimalMark"},      {";", "E", "DecimalMark"},      {";", "n", "DecimalMark"},
        {";", "a", "DecimalMark"},      {";", "i", "DecimalMark"},      {";", "f", "DecimalMark"},
        {";", "0,", "DecimalMark"},     {";", ";", "DecimalMark"},      {"|", "\n", "DecimalMark"},
        {"\r", ",", "ColumnSeparator"}, {"\n", ",", "ColumnSeparator"}, {"\r\n", ".", "ColumnSeparator"},
    };
    variable<double>("gValue") = 2.5;
    enable();
    registerPv("gValue");
    for (Case const& each : cases) {
        // PrintToString writes line breaks as escapes, which keeps these cases readable in the
        // trace.
        SCOPED_TRACE(testing::PrintToString(std::pair(each.separator, each.mark)));
        config.set("ColumnSeparator", each.separator).set("DecimalMark", each.mark);
        // Both counts are taken before the start, so that the checks below see what this case
        // alone has caused.
        std::uint64_t const calls = device.calls();
        std::size_t const logged = plc.log().size();
        start();
        plc.runFor(30ms);
        EXPECT_EQ(recorder.StatusID, krDATA_ERR_CONFIG_INVALID);
        EXPECT_EQ(recorder.Info.TotalSamples, 0U);
        stop();
        pulse(recorder.ErrorReset);
        EXPECT_EQ(recorder.StatusID, 0);
        // A snapshot writes the same format, so it has to pass the same check although no
        // recording runs.
        recorder.SnapShot = true;
        plc.cycle();
        EXPECT_EQ(recorder.StatusID, krDATA_ERR_CONFIG_INVALID);
        recorder.SnapShot = false;
        plc.cycle();
        // Neither refusal may touch the device, not even to look for a free file name.
        EXPECT_EQ(device.calls(), calls);
        std::vector<Host::LogEntry> const log = plc.log();
        auto const refusal = Logged(krDATA_ERR_CONFIG_INVALID, ElementsAre("-", each.setting));
        // One entry comes from the start and one from the snapshot. The log is kept in a variable
        // because the span merely refers to its elements.
        EXPECT_THAT(std::span(log).subspan(logged), ElementsAre(refusal, refusal));
        pulse(recorder.ErrorReset);
    }
    EXPECT_THAT(files(), IsEmpty());

    // The comma was the default mark; as a separator it is accepted because the mark changes to
    // the point before the next start.
    config.set("ColumnSeparator", ",").set("DecimalMark", ".");
    record(1);
    EXPECT_EQ(recorder.StatusID, 0);
    EXPECT_THAT(rows(), ElementsAre("T,2.5,"));
}

TEST_F(Recording, LargeNumbersAreRoundedToTheirDigitsAndToSixteenSignificantOnes)
{
    struct Case {
        std::uint32_t digits;
        double value;
        char const* cell;
    };
    // Halves go up, towards plus infinity: 2147483648.5 gives ...649, but -2147483648.5 gives
    // ...648. The digits asked for are cut where the whole number would exceed 16:
    // 12345678901.234568 with 6 digits has 11 before the mark and keeps 5 after it. From 1e16 on
    // the exponent form takes over, and the digits asked for no longer matter.
    std::vector<Case> const cases{
        {0, 2147483647.5, "2147483648"},
        {0, 2147483648.5, "2147483649"},
        {0, -2147483648.5, "-2147483648"},
        {3, 2147483648.0005, "2147483648,001"},
        {3, -2147483648.0005, "-2147483648"},
        {2, 9999999999.995, "10000000000"},
        {2, -9999999999.995, "-9999999999,99"},
        {1, 10000000000.05, "10000000000,1"},
        {5, -10000000000.000015, "-10000000000,00001"},
        {6, 10000000000.000015, "10000000000,00002"},
        {0, 72541212007.5, "72541212008"},
        {0, -72541212007.5, "-72541212007"},
        {4, 12345678901.23456, "12345678901,2346"},
        {6, 12345678901.234568, "12345678901,23457"},
        {0, 24855654294723.996, "24855654294724"},
        {2, -24855654294723.996, "-24855654294724"},
        {0, 999999999999999.9, "1000000000000000"},
        {6, 1000000000000000.5, "1000000000000001"},
        {6, -1000000000000000.5, "-1000000000000000"},
        {1, 9999999999999998.0, "9999999999999998"},
        {2, 1e16, "1e+16"},
        {0, 10000000000000002.0, "1e+16"},
        {3, 99999999999999984.0, "9,999999999999998e+16"},
        {0, 1e17, "1e+17"},
        {2, -123456789012345680.0, "-1,234567890123457e+17"},
    };
    auto& value = variable<double>("gValue");
    enable();
    registerPv("gValue");
    for (Case const& each : cases) {
        value = each.value;
        config.set("DecimalDigits", each.digits);
        record(1);
        EXPECT_THAT(rows(), ElementsAre(std::string("T;") + each.cell + ';')) << each.value;
        // Without this the next recording would take data_1.csv, while rows() goes on reading the
        // first file.
        removeFiles();
    }
}

TEST_F(Recording, LimitAlarmIsRaisedOnceAndResetWhenNoColumnViolates)
{
    variable<float>("gCalm") = 15;
    auto& wild = variable<std::int16_t>("gWild") = 15;
    recorder.SamplingTime = 20;
    enable();
    // This column stays within its limits throughout. It shows that a violation marks its own
    // block only, and that it does not end the alarm of the other column.
    auto const& calmBlock = watchPv("gCalm", 10, 20);
    auto& wildBlock = block(KrDataRegParLimits);
    wildBlock.KrLink = recorder.KrLink;
    wildBlock.PVName = text("gWild");
    wildBlock.ScalingFactor = 100; // Limits hold for the unscaled value.
    wildBlock.LowerLimit = 10;
    wildBlock.UpperLimit = 20;
    wildBlock.Enable = true;
    plc.runUntil([&] { return wildBlock.Active; });
    start();

    // The limits themselves are still within: 20 and 10 pass, 21 and 9 do not. From 21 to 9 the
    // side changes without a value within the limits between them, so the alarm stays up and is
    // raised once for both.
    for (auto const& [value, expected] : {std::pair{20, krDATA_WITHIN_LIMITS},
                                          {21, krDATA_UPPER_LIMIT_VIOLATED},
                                          {9, krDATA_LOWER_LIMIT_VIOLATED},
                                          {10, krDATA_WITHIN_LIMITS}}) {
        wild = static_cast<std::int16_t>(value);
        // Three sampling times of 20 ms, enough for a sample that sees the new value.
        plc.runFor(60ms);
        EXPECT_EQ(wildBlock.LimitStatus, expected) << value;
        EXPECT_EQ(calmBlock.LimitStatus, krDATA_WITHIN_LIMITS);
        EXPECT_EQ(recorder.Info.ValueOutsideLimits, expected != krDATA_WITHIN_LIMITS);
    }
    EXPECT_THAT(plc.alarms(), ElementsAre("LimitViolated"));
    EXPECT_THAT(plc.alarmResets(), ElementsAre("LimitViolated"));

    // An upper limit below the lower one of 10 is refused, and the status from the earlier limits
    // stays. Equal limits, as set next, are accepted.
    wildBlock.UpperLimit = 5;
    plc.runFor(30ms);
    EXPECT_EQ(wildBlock.StatusID, krDATA_ERR_INVALID_LIMITS);
    EXPECT_EQ(wildBlock.LimitStatus, krDATA_WITHIN_LIMITS);
    wildBlock.UpperLimit = 10;
    pulse(wildBlock.ErrorReset);
    EXPECT_EQ(wildBlock.StatusID, 0);

    stop();
    EXPECT_EQ(wildBlock.LimitStatus, krDATA_NO_LIMITS_CONFIGURED);
}

TEST_F(Recording, NotANumberLiesOutsideAnyLimits)
{
    auto& real = variable<float>("gReal") = 5;
    auto& lreal = variable<double>("gLreal") = 5;
    enable();
    auto const& realBlock = watchPv("gReal", 0, 10);
    auto const& lrealBlock = watchPv("gLreal", 0, 10);
    start();
    // Shows that both values start within their limits, so the alarm below can come from nothing
    // but the NaN.
    plc.runFor(30ms);
    EXPECT_FALSE(recorder.Info.ValueOutsideLimits);

    // Whatever its sign bit.
    real = std::numeric_limits<float>::quiet_NaN();
    lreal = -std::numeric_limits<double>::quiet_NaN();
    plc.runFor(30ms);
    // Each comparison with a NaN is false, so a check that asks whether the value is above the
    // limit would let it pass. It has to count as a violation, and is reported as one of the upper
    // limit.
    EXPECT_EQ(realBlock.LimitStatus, krDATA_UPPER_LIMIT_VIOLATED);
    EXPECT_EQ(lrealBlock.LimitStatus, krDATA_UPPER_LIMIT_VIOLATED);
    EXPECT_TRUE(recorder.Info.ValueOutsideLimits);
    EXPECT_THAT(plc.alarms(), ElementsAre("LimitViolated"));
    stop();
}

TEST_F(Recording, SamplingAllocatesNothingAndADayLeavesMemoryFlat)
{
    config.set("OverwriteOldestFile", true).set("MaxNumberOfFiles", 2).set("MaxFileSize", 50);
    // One save every 10 minutes leaves a long stretch in which nothing but sampling happens.
    config.set("SaveInterval", 600'000).set("BufferSize", 200);
    variable<char[30]>("gText");
    variable<float>("gWatched");
    recorder.SamplingTime = 1000;
    enableWithCounter();
    registerPv("gText");
    watchPv("gWatched", -1, 1);
    start();
    // Runs past the first save, so that whatever the first save allocates is there before the
    // count is taken. The 9 minutes that follow end before the second save at 20 minutes.
    plc.runFor(10min + 1s);

    std::uint64_t const allocations = module.heap().allocations;
    plc.runFor(9min);
    EXPECT_EQ(module.heap().allocations, allocations);

    // The hours pass faster with a cycle that skips the waiting.
    auto const runHours = [&](int hours) {
        // 990 ms of jump and a cycle of 10 ms make one second, which is the sampling time. Each
        // cycle thus takes one sample, and a day needs 86,400 cycles instead of 8,640,000.
        for (int second = 0; second < hours * 3600; ++second) {
            plc.clock().setMilliseconds(plc.clock().milliseconds() + 990);
            plc.cycle();
        }
    };
    // Three hours fill the ring of two files and let the memory settle before the reference is
    // taken. The day is then compared with a steady state, with 1 KB of play.
    runHours(3);
    std::int64_t const liveBytes = module.heap().liveBytes;
    runHours(24);
    EXPECT_NEAR(static_cast<double>(module.heap().liveBytes), static_cast<double>(liveBytes), 1024);
    EXPECT_GT(recorder.Info.TotalSamples, 27U * 3600);
    EXPECT_THAT(files(), SizeIs(2));
}

} // namespace
} // namespace kora::Test
