/*
 * Checks the text of a double, the running statistics of a series and the choice of a save
 * interval against answers found in another way. For texts, `textOf` calls the tested conversion
 * and `byPrintf` brings the C library's result into the same form; the two may part at ties, which
 * the tests settle with fixed examples or a step to the next double. The interval tests put their
 * checks into a task, so nothing in them is checked until `plc.cycle()` runs it.
 */
#include "JxData/Columns/Statistics.h"
#include "JxData/StatusWords.h"
#include "JxData/Timing/RuntimeCfg.h"
#include "JxData/Values/FloatTrimmer.h"
#include "tests/Support/PlcTest.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>

namespace kora::KrData {
namespace {

std::string textOf(double value, std::uint32_t digits, char mark = '.')
{
    std::string text;
    FloatTrimmer::double2str(value, text, mark, digits);
    return text;
}

/// The C library rounds the exact binary value, which differs from the rule only at a tie.
std::string byPrintf(double value, int digits)
{
    // Enough for the values used here: a sign, 15 digits, the point and 18 decimals make 35
    // characters. A longer result would be cut, yet `snprintf` would still return its full length.
    char buffer[64];
    std::string text(buffer, std::snprintf(buffer, sizeof buffer, "%.*f", digits, value));
    // Without decimals there is no point to stop at, and "120" would shrink to "12".
    if (digits > 0)
        text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    // A small negative value leaves its sign behind: -0.001 with 2 digits goes from "-0.00"
    // through "-0." to "-0".
    return text == "-0" ? "0" : text;
}

// Ties go towards positive infinity, so 12.345 rises to 12,35 while -12.345 becomes -12,34. The
// digits are an upper limit and add no zeros. Very small and very large values change to the
// exponent form, where the limit of 2 digits no longer cuts the mantissa.
TEST(NumberText, Examples)
{
    struct Case {
        double value;
        std::uint32_t digits;
        char const* text;
    };
    constexpr double INFINITE = std::numeric_limits<double>::infinity();
    for (Case const each :
         std::initializer_list<Case>{{12.345, 2, "12,35"},
                                     {-12.345, 2, "-12,34"},
                                     {12.5, 0, "13"},
                                     {-2.5, 0, "-2"},
                                     {-0.5, 0, "0"},
                                     {-0.5, 1, "-0,5"},
                                     {0.129, 2, "0,13"},
                                     {-0.001, 2, "0"},
                                     {-0.0, 2, "0"},
                                     {120, 0, "120"},
                                     {9.999, 2, "10"},
                                     {0.0001, 4, "0,0001"},
                                     {0.1, UINT32_MAX, "0,1"},
                                     {4294967295.0, 9, "4294967295"},
                                     {12345678901.128, 2, "12345678901,13"},
                                     {9007199254740992.0, 2, "9007199254740992"},
                                     {1e-7, 2, "1e-07"},
                                     {-2.5e-5, 2, "-2,5e-05"},
                                     {2.5e20, 2, "2,5e+20"},
                                     {-std::numeric_limits<double>::max(), 2, "-1,797693134862316e+308"},
                                     {-INFINITE, 2, "-inf"},
                                     {-std::nan(""), 2, "nan"}})
        EXPECT_EQ(textOf(each.value, each.digits, ','), each.text);
}

TEST(NumberText, EveryHundredthOfARealAndEveryTieBetweenThem)
{
    for (int hundredths = 1; hundredths < 100'000; ++hundredths) {
        std::string const expected = byPrintf(hundredths / 100.0, 2);
        // Widening the float gives a double slightly off the hundredth, which must still round
        // back to it.
        ASSERT_EQ(textOf(static_cast<float>(hundredths / 100.0), 2), expected);
        // For 1 this is 0.005, a tie that rises to 0.01.
        ASSERT_EQ(textOf((hundredths * 10 - 5) / 1000.0, 2), expected);
        // For 1 this is -0.015, which also rises, to -0.01. Both signs thus share one expected
        // text.
        ASSERT_EQ(textOf(-(hundredths * 10 + 5) / 1000.0, 2), '-' + expected);
    }
}

TEST(NumberText, AgreesWithTheCLibraryOverAllMagnitudes)
{
    // The default seed gives the same values in each run, so a failure can be repeated.
    std::mt19937_64 random;
    std::uniform_real_distribution<double> exponents(-4, 15);
    for (int i = 0; i < 100'000; ++i) {
        // An exponent of 2.3 means three digits before the point, and the remainder by 13 then
        // allows 0 to 12 decimals.
        double const exponent = exponents(random);
        double const value = std::pow(10, exponent) * (i % 2 == 0 ? 1 : -1);
        // Up to 15 significant digits, which the binary value and its shortest text share. One step
        // past the value settles what looks like a tie.
        auto const digits = static_cast<int>(random() % static_cast<unsigned>(15 - std::floor(exponent)));
        if (std::string const text = textOf(value, digits); text != byPrintf(value, digits)) {
            // The step goes upwards for both signs because ties do: `printf` turns 0.125 into
            // 0.12, but the next double into 0.13; -0.375 gives -0.38, but the next double -0.37.
            // Away from a tie the step changes nothing, so a real difference still fails.
            ASSERT_EQ(text, byPrintf(std::nextafter(value, std::numeric_limits<double>::infinity()), digits))
                << value << ", " << digits;
        }
    }
}

TEST(Statistics, StayExactForAConstantAndForASmallSpreadAroundALargeMean)
{
    Statistics statistics;
    // 0.3 has no exact binary form, so a plain sum could gather rounding errors. The comparisons
    // below allow none.
    for (int i = 0; i < 100; ++i)
        statistics.update(0.3);
    EXPECT_EQ(statistics.stdDev(), 0);
    EXPECT_EQ(statistics.mean(), 0.3);

    // An empty series has the mean 0, not the NaN of a division by zero.
    statistics.reset();
    EXPECT_EQ(statistics.mean(), 0);
    // The offsets run 1, 2, 0, and 30,000 is a multiple of 3, so they are equally frequent and the
    // mean offset is exactly 1. Squares near 1e24 are too coarse in a double to show this spread.
    for (int i = 0; i < 30'000; ++i)
        statistics.update(1e12 + (i + 1) % 3);
    EXPECT_EQ(statistics.minimum(), 1e12);
    EXPECT_EQ(statistics.range(), 2);
    EXPECT_EQ(statistics.mean(), 1e12 + 1);
    // The variance is (1 + 0 + 1) / 3, divided by the full count. Dividing by one less would miss
    // the tolerance.
    EXPECT_NEAR(statistics.stdDev(), std::sqrt(2.0 / 3), 1e-12);
}

using SaveInterval = Test::PlcTest;

// A request of 0 leaves the choice to the code, and a request outside the limits is moved to the
// nearer one with a warning: 1 becomes 2, and 3000 becomes 2083. At the period 2000 the choice is
// 3600, which is no upper limit, since 4000 is accepted. The last two cases differ by one in the
// first number of the load, which decides between an interval of 2 and none.
TEST_F(SaveInterval, LiesBetweenWhatASaveTakesAndWhatFits)
{
    struct Case {
        RecordMode mode;
        std::uint32_t period;
        RuntimeCfg::Load load;
        std::uint32_t requested;
        Status status;
        std::uint32_t interval;
    };
    constexpr RuntimeCfg::Load TEN{10, 11, 82'000};
    std::vector<Case> const cases{
        {RecordMode::Time, 1000, TEN, 0, {}, 2083},
        {RecordMode::Time, 1000, TEN, 10, {}, 10},
        {RecordMode::Time, 1000, TEN, 1, SAVE_INTERVAL_ADJUSTED, 2},
        {RecordMode::Time, 1000, TEN, 3000, SAVE_INTERVAL_ADJUSTED, 2083},
        {RecordMode::Time, 2000, TEN, 0, {}, 3600},
        {RecordMode::Time, 2000, TEN, 4000, {}, 4000},
        {RecordMode::TimeTrigger, 1000, TEN, 0, {}, 41},
        {RecordMode::TriggerValue, 1000, TEN, 0, {}, 20},
        // The buffer lasts 2.8 s.
        {RecordMode::Time, 1000, {99, 101, 340}, 0, {}, 2},
        {RecordMode::Time, 1000, {100, 101, 340}, 0, NO_SAVE_INTERVAL_POSSIBLE, 0},
    };
    InfoProvider const info("DataRecorder", nullptr);
    task.add([&] {
        for (Case const& each : cases) {
            // A new object for each case keeps an earlier interval from showing through.
            RuntimeCfg timing(info);
            timing.setRecordingMode(each.mode);
            timing.setTimePeriod(each.period);
            EXPECT_EQ(timing.setSaveInterval(each.load, each.requested), each.status);
            EXPECT_EQ(timing.getSaveInterval(), each.interval);
        }
    });
    plc.cycle();
}

TEST_F(SaveInterval, IsBoundForTheTimeByTheRoomThatTheBufferHas)
{
    InfoProvider const info("DataRecorder", nullptr);
    task.add([&] {
        RuntimeCfg timing(info);
        timing.setTimePeriod(1000);
        ASSERT_EQ(timing.setSaveInterval({10, 11, 82'000}, 10), Status{});
        std::vector<std::uint32_t> intervals;
        // Room for 10 rows lasts 8.3 s, for one row less than a request may ask.
        for (std::uint32_t const room : {110U, 11U, 82'000U}) {
            // The bound does not replace the request of 10: little room gives 8 and then 2, and
            // ample room brings back the 10.
            timing.boundSaveInterval({10, 11, room});
            intervals.push_back(timing.getSaveInterval());
        }
        // A new interval lifts the bound.
        timing.boundSaveInterval({10, 11, 11});
        ASSERT_EQ(timing.setSaveInterval({10, 11, 82'000}, 10), Status{});
        intervals.push_back(timing.getSaveInterval());
        EXPECT_EQ(intervals, (std::vector<std::uint32_t>{8, 2, 10, 10}));
    });
    plc.cycle();
}

} // namespace
} // namespace kora::KrData
