/*
 * Runs the table and statistics screen blocks against a recorder and checks what they put into
 * their connection structures. The fixture gives the screens the recorder's link, their setups and
 * their connections; a test then registers variables, records, and reads the shown cells after
 * some cycles. Buttons travel the other way: they are set in the connection and taken back by the
 * block within one cycle. Scrolling, limits, statistics, a missing connection and extreme setups
 * are covered in this manner.
 */
#include "tests/KrData/RecorderTest.h"

#include <array>
#include <cmath>
#include <limits>
#include <random>

namespace kora::Test {
namespace {

using namespace testing;

class RecorderScreens : public RecorderTest {
protected:
    // The members below are initialised before this body runs, so the blocks exist here. Setups
    // and connections have to be in place before showScreens() enables the blocks.
    RecorderScreens()
    {
        tableBlock.KrLink = statisticsBlock.KrLink = recorder.KrLink;
        tableBlock.UISetup = KR_DATA_TABLE_UI_SETUP_INITIAL;
        tableBlock.UIConnect = &connection;
        connection.AutoRefresh = true;
        statisticsBlock.UISetup = KR_DATA_STATISTICS_UI_SETUP_INITIAL;
        statisticsBlock.UIConnect = &keep<KrDataStatisticsUIConnectType>();
    }

    void showScreens()
    {
        tableBlock.Enable = statisticsBlock.Enable = true;
        plc.runUntil([&] { return tableBlock.Active && statisticsBlock.Active; });
    }

    // A block answers a button by clearing it, so a button still set after one cycle was not
    // processed.
    void press(KrBool& button)
    {
        button = true;
        plc.cycle();
        EXPECT_FALSE(button);
    }

    KrDataStatisticsUITableType& statistics() const { return statisticsBlock.UIConnect->Table; }
    // Both indices count places in the visible window, not registered variables or samples.
    double value(int pv, int row) const { return table.PV[pv].Value[row]; }

    KrDataTableUIInstance& tableBlock = block(KrDataTableUI);
    KrDataStatisticsUIInstance& statisticsBlock = block(KrDataStatisticsUI);
    KrDataTableUIConnectType& connection = keep<KrDataTableUIConnectType>();
    // Refers into connection and therefore has to be declared after it.
    KrDataTableType& table = connection.Table;
};

TEST_F(RecorderScreens, ShowValuesLimitsAndStatisticsAsSamplesArrive)
{
    auto& heat = variable<float>("gHeat");
    showScreens(); // Before the recorder.
    enable();
    registerPv("gHeat", "degC", "Oven", 2);
    variable<std::int16_t>("gLevel") = 9;
    watchPv("gLevel", 1, 5);
    // An empty table shows a reversed range, from 100 down to 0.
    EXPECT_EQ(table.RangeStartRows, 100);
    EXPECT_EQ(table.RangeEndRows, 0);

    start();
    // The factor 2 given to registerPv() turns the samples 1, 2, 3 into 2, 4, 6. Rows past the
    // third stay 0 or empty.
    for (heat = 1; heat <= 3; ++heat)
        plc.cycle();

    EXPECT_THAT((Lines{table.PV[0].Name, table.PV[0].Description, table.PV[0].Unit, table.PV[1].Name,
                       table.PV[2].Name}),
                ElementsAre("gHeat", "Oven", "degC", "gLevel", ""));
    EXPECT_THAT((std::vector{value(0, 0), value(0, 2), value(0, 3), value(1, 2)}), ElementsAre(2, 6, 0, 9));
    EXPECT_THAT(std::span(table.Index, 4), ElementsAre(0, 1, 2, 0));
    EXPECT_THAT((Lines{table.TimeStamp[2], table.TimeStamp[3]}), ElementsAre("T", ""));
    EXPECT_EQ(table.PV[1].LimitMonitor[0], krDATA_UPPER_LIMIT_VIOLATED);

    // For 2, 4, 6 the mean is 4 and the squared deviations sum to 8; dividing by the count 3, not
    // by 2, gives the root of 8/3.
    KrDataStatisticsUIPVItemType const item = statistics().Data[0];
    EXPECT_THAT((std::vector{+item.Minimum, +item.Maximum, +item.Mean, +item.Range, +item.StandardDeviation}),
                ElementsAre(2, 6, 4, 4, DoubleEq(std::sqrt(8.0 / 3))));

    // The table empties with the recorder, while the statistics keep their last result until their
    // own block is disabled.
    disable(recorder);
    plc.cycle();
    EXPECT_STREQ(table.PV[0].Name, "");
    EXPECT_STREQ(statistics().Data[0].Name, "gHeat");
    disable(statisticsBlock);
    disable(tableBlock);
    EXPECT_STREQ(statistics().Data[0].Name, "");
    EXPECT_TRUE(connection.AutoRefresh);
}

TEST_F(RecorderScreens, StatisticsOfANotANumberAreNotNumbersInAnyOrder)
{
    constexpr double NAN_VALUE = std::numeric_limits<double>::quiet_NaN();
    auto& value = variable<double>("gValue");
    showScreens();
    enable();
    registerPv("gValue");
    // Comparisons with NaN are false, so a plain minimum search over 1, NaN, 3 would still give 1.
    // That is why the NaN takes each position once.
    for (std::array const order : {std::array{NAN_VALUE, 1.0, 3.0}, std::array{1.0, NAN_VALUE, 3.0},
                                   std::array{1.0, 3.0, NAN_VALUE}}) {
        start();
        for (double const each : order) {
            value = each;
            plc.cycle();
        }
        KrDataStatisticsUIPVItemType const item = statistics().Data[0];
        EXPECT_THAT(
            (std::vector{+item.Minimum, +item.Maximum, +item.Mean, +item.Range, +item.StandardDeviation}),
            Each(IsNan()))
            << order[0] << " " << order[1] << " " << order[2];
        stop();
    }
}

TEST_F(RecorderScreens, ShowOnlyTheRecorderOfTheirOwnLink)
{
    nestLink("Inner", "Oven");
    plc.config("Inner", "DataRecorder").set("FileNamePattern", "inner.csv").set("TimeStampPattern", "T");
    auto& inner = block(KrDataRecorder);
    // Moves the screens to the inner link, while the fixture's recorder stays on the outer one,
    // whose recording must then remain invisible.
    inner.KrLink = tableBlock.KrLink = statisticsBlock.KrLink = plc.link("Inner");
    inner.DeviceName = text("Records");
    inner.SamplingTime = 10;
    variable<float>("gHeat") = 4;
    variable<float>("gLevel") = 7;
    showScreens();
    enable();
    registerPv("gHeat");
    start();
    plc.runFor(20ms);
    EXPECT_STREQ(table.PV[0].Name, "");
    EXPECT_STREQ(statistics().Data[0].Name, "");

    plc.betweenCycles([&] { inner.Enable = true; });
    plc.runUntil([&] { return inner.Active; });
    activate(block(KrDataRegPar), "gLevel", inner.KrLink);
    plc.runFor(20ms);
    plc.betweenCycles([&] { inner.Record = true; });
    plc.runFor(50ms);
    EXPECT_STREQ(table.PV[0].Name, "gLevel");
    EXPECT_EQ(value(0, 0), 7);
    EXPECT_STREQ(statistics().Data[0].Name, "gLevel");
}

TEST_F(RecorderScreens, ScrollThroughThePvsAndFollowTheirRemoval)
{
    variable<float[12]>("gFirst");
    variable<float[13]>("gMore");
    enable();
    registerPv("gFirst");
    auto& more = registerPv("gMore");
    showScreens();

    // A page moves by 8, two less than the ten columns shown. Of 25 variables, 8 to 18 are then
    // visible, and 8/25 and 18/25 give 32 and 72 percent.
    press(statistics().PageRight);
    EXPECT_EQ(statistics().Data[0].DescriptionIndex, 8);
    EXPECT_STREQ(statistics().Data[9].Name, "gMore[5]");
    EXPECT_STREQ(statistics().Data[10].Name, "");
    EXPECT_THAT((std::vector{statistics().RangeStart, statistics().RangeEnd}), ElementsAre(32, 72));

    // The first column is held at 25 - 10 = 15, so the second PageRight goes from 8 to 15 instead
    // of 16.
    for (auto const& [button, first] : {std::pair{&table.PageRight, 8},
                                        {&table.PageRight, 15},
                                        {&table.StepLeft, 14},
                                        {&table.PageLeft, 6},
                                        {&table.StepRight, 7},
                                        {&table.PageRight, 15}}) {
        press(*button);
        EXPECT_EQ(table.PV[0].DescriptionIndex, first);
    }
    EXPECT_THAT((std::vector{table.RangeStartColumns, table.RangeEndColumns}), ElementsAre(60, 100));

    // 12 variables are left, and the first column falls back to 12 - 10 = 2 in both screens.
    disable(more);
    EXPECT_STREQ(table.PV[0].Name, "gFirst[2]");
    EXPECT_STREQ(statistics().Data[9].Name, "gFirst[11]");
}

TEST_F(RecorderScreens, RowsScrollOnlyWithinWhatTheBufferStillHolds)
{
    config.set("BufferSize", 1).set("AutoSave", false); // 41 rows.
    connection.AutoRefresh = false;
    enableWithCounter();
    showScreens();
    start();
    plc.runFor(100 * 10ms);
    recorder.Record = false;
    plc.idle().refuse(1000); // Keeps the recording unfinished, and so its sample count.
    plc.cycle();
    EXPECT_EQ(value(0, 0), 0) << "nothing is redrawn unasked";

    press(connection.Refresh);
    plc.cycle();
    // After 100 samples the buffer holds 60 to 100. Scrolling up ends at 60, and down at 81, where
    // the 20 visible rows close with 100. A page is 18 rows: 60 to 78, 80 to 62.
    for (auto const& [button, first] : {std::pair{&table.StepUp, 60},
                                        {&table.PageDown, 78},
                                        {&table.PageDown, 81},
                                        {&table.StepDown, 81},
                                        {&table.StepUp, 80},
                                        {&table.PageUp, 62}}) {
        press(*button);
        EXPECT_EQ(value(0, 0), first);
        EXPECT_EQ(value(0, 19), first + 19);
        // Index counts samples from 0, the counter from 1.
        EXPECT_EQ(table.Index[0], first - 1);
    }
    plc.idle().refuse(0);
}

TEST_F(RecorderScreens, MissingConnectionShowsUntilItReturnsAndAQuietCycleAllocatesNothing)
{
    enableWithCounter();
    showScreens();
    record(30);

    tableBlock.UIConnect = nullptr;
    plc.cycle();
    EXPECT_EQ(tableBlock.StatusID, krDATA_ERR_MISSING_UICONNECT);
    tableBlock.UIConnect = &connection;
    plc.cycle();
    EXPECT_EQ(tableBlock.StatusID, 0);

    // The screens stay enabled during this second, so cycles without new data must do without the
    // module's heap.
    std::uint64_t const allocations = module.heap().allocations;
    plc.runFor(1s);
    EXPECT_EQ(module.heap().allocations, allocations);
}

TEST_F(RecorderScreens, NoSetupAndNoButtonsLeadOutsideTheConnection)
{
    variable<double[25]>("gValues");
    enableWithCounter();
    registerPv("gValues");
    start();

    // A fixed seed makes a failing run repeatable. Several buttons, even opposite ones, may be set
    // in the same cycle.
    std::mt19937 random(1);
    for (std::uint16_t const size : std::array<std::uint16_t, 4>{0, 1, 21, 65535})
        for (std::uint8_t const window : std::array<std::uint8_t, 4>{0, 1, 20, 255}) {
            tableBlock.UISetup = {size, window, size, window};
            statisticsBlock.UISetup = {size, window};
            showScreens();
            for (int cycle = 0; cycle < 50; ++cycle) {
                for (KrBool* button : {&table.StepUp, &table.PageUp, &table.StepDown, &table.PageDown,
                                       &table.StepLeft, &table.PageLeft, &table.StepRight, &table.PageRight,
                                       &statistics().PageRight, &statistics().StepLeft})
                    *button = static_cast<KrBool>(random() % 3);
                plc.cycle();
                // 25 values and the counter make 26 variables, so 25 is the highest index.
                ASSERT_LE(table.PV[9].DescriptionIndex, 25);
                ASSERT_THAT((std::vector{table.RangeStartRows, table.RangeEndRows, table.RangeEndColumns,
                                         statistics().RangeEnd}),
                            Each(AllOf(Ge(0), Le(100))));
                // These members share the connection with the table, so a write past the table's
                // arrays could change them.
                ASSERT_TRUE(connection.AutoRefresh && connection.Status == krDATA_UI_STATUS_IDLE);
            }
            disable(tableBlock);
            disable(statisticsBlock);
        }
}

} // namespace
} // namespace kora::Test
