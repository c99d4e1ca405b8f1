// Which columns a PV gives, how their values read, and when they may come and go.

#include "tests/KrData/RecorderTest.h"

#include <cstring>
#include <limits>

namespace kora::Test {
namespace {

using namespace testing;
using Runtime::PvType;

class Registration : public RecorderTest {
protected:
    /// Records one row, and answers it below its description line.
    std::string recordOnce()
    {
        // content() without a name reads data.csv, the first file of the test. A second call in
        // the same test would write data_1.csv and still answer the first rows.
        record(1);
        // The prefix is the separator line, the two empty header lines and the empty line after
        // them. Its length is right for a separator of one character and without header texts.
        return content().substr(std::strlen("sep=;\r\n\r\n\r\n\r\n"));
    }
};

TEST_F(Registration, RecordsEveryTypeAndScalesOnlyNumbers)
{
    using Int = std::int32_t;
    using Unsigned = std::uint32_t;
    // An enumeration is recorded by its number and is scaled like one: -3 * 2 = -6.
    enum class Phase : Int {
        Cool = -3
    };
    // Any value but zero reads TRUE. The factor leaves it alone, as it does the dates, the times
    // and the string.
    variable<std::uint8_t>("bool", PvType::Bool) = 200;
    variable<std::int8_t>("sint") = -128;
    variable<std::int16_t>("int") = -32768;
    variable<Int>("dint") = INT32_MIN;
    variable<std::uint8_t>("usint") = 255;
    variable<std::uint16_t>("uint") = 65535;
    variable<Unsigned>("udint") = UINT32_MAX;
    variable<std::uint8_t>("byte", PvType::Byte) = 254;
    variable<std::uint16_t>("word", PvType::Word) = 65534;
    variable<Unsigned>("dword", PvType::Dword) = UINT32_MAX - 1;
    variable<float>("real") = 0.35F;
    variable<double>("lreal") = -std::numeric_limits<double>::infinity();
    variable<Phase>("enum") = Phase::Cool;
    // Seconds since 1970: the date below, 1709596800, and 52,200 s, which are 14:30. The time of
    // day counts in milliseconds, so its last three digits become .123.
    variable<Unsigned>("dt", PvType::DateAndTime) = 1709649000;
    variable<Unsigned>("date", PvType::Date) = 1709596800;
    variable<Int>("time", PvType::Time) = 3600005;
    variable<Unsigned>("tod", PvType::TimeOfDay) = 52200123;
    // The separator inside the text is written as it is, without quotes, so a reader cannot tell
    // from the row alone where this cell ends.
    std::strcpy(variable<char[21]>("string"), "ABCDEFGHIJ;LMNOP");
    enable();
    // The factor of 2 takes the largest values out of their own types: -128 becomes -256 and
    // 4294967295 becomes 8589934590. The product must therefore not be formed in the type of the
    // PV.
    for (char const* name : {"bool", "sint", "int", "dint", "usint", "uint", "udint", "byte", "word", "dword",
                             "real", "lreal", "enum", "dt", "date", "time", "tod", "string"})
        registerPv(name, "", "", 2);

    record(1);
    EXPECT_THAT(rows(),
                ElementsAre("T;TRUE;-256;-65536;-4294967296;510;131070;8589934590;508;131068;8589934588;"
                            "0,7;-inf;-6;DT#2024-03-05-14:30:00;D#2024-03-05;T#1h5ms;TOD#14:30:00.123;"
                            "ABCDEFGHIJ;LMNOP;"));
}

TEST_F(Registration, StructureGivesAColumnForEachSupportedScalar)
{
    struct Motor {
        std::int16_t a;
        char b[21];
        std::int64_t wide;
        float c[2];
    };
    // The 64-bit member gives no column and no error, while the others do. The text ends at its
    // first zero byte, so what an earlier, longer text left behind it does not show.
    variable<Motor>("gMotor",
                    Host::structure<Motor>(
                        {{"a", &Motor::a}, {"b", &Motor::b}, {"wide", &Motor::wide}, {"c", &Motor::c}})) = {
        4, "short\0left over", 9, {1.5F, 2}};
    variable<std::int32_t>("gClock") = 77;
    enable();
    // Blanks around the name are ignored, and the unit is cut to 20 characters.
    registerPv(" gMotor ", "A unit of 25 characters..");
    // A description may repeat the title of the time column; the titles need not be unique.
    registerPv("gClock", "", "Timestamp");

    // Four columns of gMotor, with one for each element of c, and one of gClock.
    EXPECT_EQ(recorder.Info.RegisteredPVCount, 5);
    EXPECT_EQ(recordOnce(),
              "Timestamp;gMotor.a [A unit of 25 charact];gMotor.b [A unit of 25 charact];"
              "gMotor.c[0] [A unit of 25 charact];gMotor.c[1] [A unit of 25 charact];Timestamp;\r\n"
              "T;4;short;1,5;2;77;\r\n");
}

TEST_F(Registration, LastPieceOfAStringLeavesItsNeighbourAlone)
{
    auto& names = variable<char[2][22]>("gNames");
    // Fills all 22 bytes of the first name. Reading must stop at the size of the element, or
    // "next" would run into this cell.
    std::memset(names, 'a', sizeof names[0]); // Without terminator.
    std::strcpy(names[1], "next");
    enable();
    EXPECT_EQ(registerPv("gNames").StatusID, 0);
    EXPECT_THAT(recordOnce(), EndsWith("T;" + std::string(22, 'a') + ";next;\r\n"));
}

TEST_F(Registration, LongNameIsNotTakenForItsBeginning)
{
    std::string const name(100, 'n');
    // Differs from the wanted PV by its last character alone. A name cut to 99 characters would
    // find this one, and record 0 instead of 1000.
    variable<std::int8_t>(name.substr(0, 99));
    variable<std::int32_t>(name) = 1000;
    enable();
    // What goes beyond 100 characters is dropped, and the rest names the variable exactly.
    registerPv(name + "cut off", "", "Long");
    EXPECT_EQ(recordOnce(), "Timestamp;Long;\r\nT;1000;\r\n");
}

TEST_F(Registration, RefusedBlockChangesNoColumn)
{
    struct Pair {
        std::int32_t first;
        std::uint64_t second;
    };
    // Its first member could be recorded, its second cannot. The block is refused as a whole, so
    // the column of the first must not stay behind, and the log names gPair.second.
    variable<Pair>("gPair", Host::structure<Pair>({{"first", &Pair::first}, {"second", &Pair::second}}));
    variable<char16_t[4]>("gWide");
    variable<std::int32_t[3]>("gList");
    variable<std::uint8_t[60000]>("gBeyondTheHeap");
    config.set("BufferSize", 15000).set("PowerFailSafe", false);
    enable();
    // Takes one element in advance. The whole of gList is then refused as registered already, and
    // its free elements 0 and 1 must not be left as columns.
    registerPv("gList[2]");

    for (auto const& [name, status] : {std::pair{"gMissing", krDATA_ERR_REGISTERING_PV},
                                       {"gWide", krDATA_ERR_REGISTERING_PV},
                                       {"gPair", krDATA_ERR_REGISTERING_PV},
                                       {"gBeyondTheHeap", krDATA_ERR_REGISTERING_PV},
                                       {"", krDATA_ERR_PV_NAME_NULL},
                                       {"gList", krDATA_ERR_PV_REGISTERED}}) {
        auto& refused = registerPv(name);
        EXPECT_EQ(refused.StatusID, status) << name;
        disable(refused);
    }
    // A name that does not exist is logged with the status of the runtime, under the node of the
    // recorder's link, while the block itself shows the general registration error.
    Matcher<Host::LogEntry const&> const notLocated =
        AllOf(Logged(Status::fromRuntime(Runtime::PV_NOT_FOUND),
                     Contains("PV with name 'gMissing' could not be located")),
              Field(&Host::LogEntry::node, "Oven"));
    EXPECT_THAT(plc.log(),
                IsSupersetOf({notLocated, Logged(krDATA_ERR_REGISTERING_PV, Contains("gPair.second"))}));

    // Leaves PVName unset. It must end in the same status as the empty name in the loop above.
    auto& nameless = block(KrDataRegPar);
    nameless.KrLink = recorder.KrLink;
    nameless.Enable = true;
    plc.runUntil([&] { return nameless.Error; });
    EXPECT_EQ(nameless.StatusID, krDATA_ERR_PV_NAME_NULL);

    registerPv("gList[0]");
    // The columns stand in the order of their registration, not of their indexes. gList[0] could
    // be registered, which shows that the refused gList had left nothing behind.
    EXPECT_THAT(recordOnce(), StartsWith("Timestamp;gList[2];gList[0];\r\n"));
}

TEST_F(Registration, BlockFollowsEachNewRecorderAndRemovesOnlyItsOwn)
{
    struct Axes {
        std::int32_t x1;
        std::int32_t x10;
        std::int32_t y;
    };
    variable<Axes>("a", Host::structure<Axes>({{"x1", &Axes::x1}, {"x10", &Axes::x10}, {"y", &Axes::y}})) = {
        1, 10, 5};
    // The name is the beginning of a.x10, so a removal that compared only the beginning of the
    // column names would take that column along.
    auto& x1 = registerPv("a.x1");
    auto const& x10 = registerPv("a.x10");
    auto& twin = registerPv("a.x10");
    registerPv("a.y");
    // The blocks are enabled before any recorder is there. They wait and register by themselves
    // once it comes.
    EXPECT_EQ(x10.StatusID, krDATA_INF_WAIT_RECORDER_FB);

    // The second round replaces the recorder while the blocks stay enabled. Each has to register
    // again, and the twin must lose to the block that came first in both rounds.
    for (bool const again : {false, true}) {
        if (again)
            disable(recorder);
        enable();
        plc.runFor(20ms);
        EXPECT_EQ(recorder.Info.RegisteredPVCount, 3);
        EXPECT_EQ(x10.StatusID, 0);
        EXPECT_EQ(twin.StatusID, krDATA_ERR_PV_REGISTERED);
    }
    // The twin names the column of x10 but does not own it, so disabling it must leave the column
    // in place.
    disable(twin);
    disable(x1);
    EXPECT_EQ(recordOnce(), "Timestamp;a.x10;a.y;\r\nT;10;5;\r\n");
}

TEST_F(Registration, BlockKeepsToTheRecorderOfItsOwnLink)
{
    nestLink("Inner", "Oven");
    plc.config("Inner", "DataRecorder").set("FileNamePattern", "inner.csv").set("TimeStampPattern", "T");
    auto& inner = block(KrDataRecorder);
    inner.KrLink = plc.link("Inner");
    inner.DeviceName = text("Records");
    inner.SamplingTime = 10;
    variable<double>("gHeat") = 5;
    enableWithCounter();

    // The outer recorder runs and sits above this link, but the block must not fall back on it: it
    // waits for a recorder on its own link.
    auto& early = activate(block(KrDataRegPar), "gCount", inner.KrLink);
    plc.runFor(20ms);
    EXPECT_EQ(early.StatusID, krDATA_INF_WAIT_RECORDER_FB);

    plc.betweenCycles([&] { inner.Enable = true; });
    plc.runUntil([&] { return inner.Active; });
    auto& late = block(KrDataRegParLimits);
    late.UpperLimit = 1;
    activate(late, "gHeat", inner.KrLink);
    plc.runFor(20ms);
    EXPECT_EQ(early.StatusID, 0);
    EXPECT_EQ(late.StatusID, 0);
    // gCount is now registered with both recorders. The rule against registering a PV twice holds
    // for each recorder by itself.
    EXPECT_EQ(inner.Info.RegisteredPVCount, 2);
    EXPECT_EQ(recorder.Info.RegisteredPVCount, 1);

    plc.betweenCycles([&] { inner.Record = true; });
    plc.runFor(20ms);
    // 5 lies above the limit of 1. The check comes from the recording of the inner recorder; the
    // outer one does not record.
    EXPECT_EQ(late.LimitStatus, krDATA_UPPER_LIMIT_VIOLATED);
    plc.betweenCycles([&] { inner.Record = false; });
    plc.runUntil([&] { return !inner.CommandBusy; });

    disable(early);
    disable(late);
    plc.cycle();
    EXPECT_EQ(inner.Info.RegisteredPVCount, 0);
    EXPECT_EQ(recorder.Info.RegisteredPVCount, 1);
}

TEST_F(Registration, ColumnsStayUntilTheirRowsAreSaved)
{
    variable<std::int32_t>("gLeaving") = 7;
    variable<std::int32_t>("gLate");
    enableWithCounter();
    auto& leaving = registerPv("gLeaving");
    start();
    EXPECT_EQ(registerPv("gLate").StatusID, krDATA_ERR_REGISTERING_PV);

    // The device goes before the stop, so the last save fails and its rows stay in the buffer.
    // They were laid out with both columns, which therefore have to stay.
    device.vanish();
    stop();
    ASSERT_TRUE(recorder.Error);
    EXPECT_EQ(registerPv("gLate").StatusID, krDATA_ERR_REGISTERING_PV);
    disable(leaving);
    // The block is disabled, but its column still counts until the rows are written.
    EXPECT_EQ(recorder.Info.RegisteredPVCount, 2);

    device.repair();
    pulse(recorder.ErrorReset);
    // With the device back and the error reset, the waiting rows are saved with the column, as the
    // 7 in the row shows, and then the column goes. New columns are accepted again from here on.
    plc.runUntil([&] { return recorder.Info.RegisteredPVCount == 1; });
    EXPECT_THAT(rows(), ElementsAre("T;1;7;"));
    EXPECT_EQ(registerPv("gLate").StatusID, 0);
}

TEST_F(Registration, RestartInTheNextCycleGoesOnInTheFileOnlyWithTheSameColumns)
{
    // One cycle without Record is enough to end a recording and start the next.
    auto const restart = [&] {
        recorder.Record = false;
        plc.cycle();
        start();
        plc.cycle();
    };
    variable<std::int32_t>("gLeaving") = 7;
    enableWithCounter();
    auto& leaving = registerPv("gLeaving");
    start();
    plc.cycle();
    // The separator alone does not lead to a new file. While the columns are the same, the next
    // recording goes on in data.csv in the old format, and the new one comes with the next file.
    config.set("ColumnSeparator", "|");
    restart();
    disable(leaving);
    // Read before the second restart, whose new file begins a new count. The first restart went on
    // counting, so this is the number of rows in data.csv.
    int const taken = static_cast<int>(recorder.Info.TotalSamples);
    restart();
    stop();
    EXPECT_THAT(rows(), AllOf(SizeIs(taken), Each(EndsWith(";7;"))));
    EXPECT_THAT(content("data_1.csv"), EndsWith("Timestamp|gCount|\r\nT|1|\r\n"));
}

TEST_F(Registration, TeardownWaitsForTheJobAndARefusedJobFails)
{
    variable<std::int32_t>("gFirst");
    variable<std::int32_t>("gSecond");
    auto const& refused = registerPv("gFirst");
    auto& leaving = registerPv("gSecond");
    plc.idle().refuse();
    recorder.Enable = true;
    for (int cycle = 0; cycle < 5; ++cycle) {
        plc.runTasks();
        plc.runDeferred();
        // Switches the block off in each cycle in which a job is pending and on again when none
        // is, so that its teardown falls into the time of the job and has to wait for it.
        leaving.Enable = plc.idle().pending() == 0;
    }
    EXPECT_EQ(Status(refused.StatusID), Host::HAND_OVER_REFUSED);
    EXPECT_TRUE(leaving.Active);

    disable(leaving);
    // Neither the refused block nor the one torn down during its job has left a column.
    EXPECT_EQ(recorder.Info.RegisteredPVCount, 0);
}

} // namespace
} // namespace kora::Test
