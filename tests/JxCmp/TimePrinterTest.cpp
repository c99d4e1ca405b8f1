#include "JxCmp/Time/TimePrinter.h"

#include "tests/JxCmp/FrameworkTest.h"

namespace kora::Test {
namespace {

constexpr std::uint32_t MIDNIGHT = 1704412800; // 2024-01-05
constexpr std::uint32_t MORNING = MIDNIGHT + 7 * 3600 + 8 * 60 + 9;

using TimePrinting = FrameworkTest;

TEST_F(TimePrinting, ExpandsEveryLetterAsFarAsItFits)
{
    struct {
        TimePrinter time;
        char const* pattern;
        char const* expected;
        std::uint32_t size = 64;
    } const cases[] = {
        {TimePrinter(MORNING, 250), "%c", "2024-01-05 07:08:09.250"},
        {TimePrinter(MORNING), "%C %y %D %e %k %R %I", "20 24 01/05/24 5 7 07:08 07"},
        {TimePrinter(MIDNIGHT), "%I %k", "12 0"},
        {TimePrinter(MIDNIGHT + 13 * 3600), "%I %k", "01 13"},
        {TimePrinter(MORNING), "%% %q 100%", "% q 100"},
        {TimePrinter(MORNING, -1), "%S.%L", "08.999"},
        {TimePrinter(MORNING, 2005), "%S.%L", "09.005"},
        {TimePrinter(MORNING, 0, -90), "%R%z %s %u%R %s", "05:38-01:30 1704433089 07:08 1704438489"},
        {TimePrinter(0), "[%s]", "[]"},
        {TimePrinter(MORNING), "%Y%m%d%H", "202401050", 10},
        {TimePrinter(MORNING, 250), "%S.%L", "09.", 6},
        {TimePrinter(MORNING), "%Y", "", 1},
    };
    for (auto const& [time, pattern, expected, size] : cases) {
        std::vector<char> buffer(size, '#');
        EXPECT_EQ(time.print(pattern, buffer.data(), size), std::strlen(expected));
        EXPECT_STREQ(buffer.data(), expected);
    }
}

TEST_F(TimePrinting, WildcardsStandForTheDigits)
{
    char text[64];
    TimePrinter(MORNING).printWildcards("Log1_%Y_%m %F %T.csv", text, sizeof text);
    EXPECT_STREQ(text, R"(Log1_????_?? ????-??-?? ??:??:??.csv)");
}

} // namespace
} // namespace kora::Test
