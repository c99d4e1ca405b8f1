/*
 * Checks the conversion of IEC dates and times to text at the ends of their ranges, and that the
 * controller's date advances with its cycles.
 */
#include "Platform/Runtime/IecText.h"
#include "Platform/Runtime/Time.h"
#include "tests/Support/PlcTest.h"

namespace kora::Test {
namespace {

using namespace Runtime;

// The type_identity_t keeps the value out of template deduction, so plain literals convert to the
// converter's own parameter type.
template <class Value>
std::string textOf(void (*convert)(Value, char*, std::uint32_t), std::type_identity_t<Value> value)
{
    char text[25];
    convert(value, text, sizeof text);
    return text;
}

TEST(TimeText, ExtremesFitTheRecordersBuffer)
{
    EXPECT_EQ(textOf(iec_dt2str, 0xFFFFFFFF), "DT#2106-02-07-06:28:15");
    EXPECT_EQ(textOf(iec_date2str, 951'782'400), "D#2000-02-29");
    // The magnitude of INT32_MIN does not fit a signed 32-bit integer, so plain negation would
    // overflow.
    EXPECT_EQ(textOf(iec_time2str, INT32_MIN), "T#-24d20h31m23s648ms");
    EXPECT_EQ(textOf(iec_time2str, 3'600'005), "T#1h5ms");
    EXPECT_EQ(textOf(iec_time2str, 0), "T#0ms");
    EXPECT_EQ(textOf(iec_tod2str, 86'399'999), "TOD#23:59:59.999");
}

TEST(TimeText, TheDateMovesWithTheCyclesAndConvertsBothWays)
{
    Host::Plc plc;
    // This is the last second of 29 February 2024, and 1250 ms later it is 250 ms into 1 March.
    plc.clock().setDate(Host::Date{1'709'251'199s});
    plc.runFor(1250ms);

    DTStructure now{};
    DTStructureGetTimeBlock block{.destination = &now};
    callOnce(DTStructureGetTime, block);
    EXPECT_EQ(textOf(ascDTStructure, &now), "2024-03-01 00:00:00");
    EXPECT_EQ(now.millisecond, 250);
    EXPECT_EQ(DTStructure_TO_DT(&now), 1'709'251'200U);
}

} // namespace
} // namespace kora::Test
