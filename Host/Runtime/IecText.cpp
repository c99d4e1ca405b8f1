/*
 * Writes values as IEC literals, such as DT#2025-01-01-00:00:00. Dates go through
 * DT_TO_DTStructure; durations and times of day are split by division. Text that does not fit into
 * size is cut off and still terminated, provided size is not 0.
 */
#include "Platform/Runtime/IecText.h"

#include "Platform/Runtime/Time.h"

#include <cstdio>
#include <string>

namespace kora::Runtime {

void iec_bool2str(std::uint8_t value, char* text, std::uint32_t size)
{
    std::snprintf(text, size, "%s", value != 0 ? "TRUE" : "FALSE");
}

void iec_date2str(std::uint32_t seconds, char* text, std::uint32_t size)
{
    DTStructure time;
    DT_TO_DTStructure(seconds, &time);
    std::snprintf(text, size, "D#%04d-%02d-%02d", time.year, time.month, time.day);
}

void iec_dt2str(std::uint32_t seconds, char* text, std::uint32_t size)
{
    DTStructure time;
    DT_TO_DTStructure(seconds, &time);
    std::snprintf(text, size, "DT#%04d-%02d-%02d-%02d:%02d:%02d", time.year, time.month, time.day, time.hour,
                  time.minute, time.second);
}

void iec_time2str(std::int32_t milliseconds, char* text, std::uint32_t size)
{
    struct Unit {
        std::uint32_t milliseconds;
        char const* suffix;
    };
    constexpr Unit UNITS[] = {{86'400'000, "d"}, {3'600'000, "h"}, {60'000, "m"}, {1000, "s"}, {1, "ms"}};

    auto const bits = static_cast<std::uint32_t>(milliseconds);
    // Negated as unsigned, since the lowest value has no positive counterpart in 32 signed bits:
    // -2147483648 gives T#-24d20h31m23s648ms.
    std::uint32_t rest = milliseconds < 0 ? 0 - bits : bits;
    std::string amounts = rest == 0 ? "0ms" : "";
    for (Unit const& unit : UNITS) {
        // Units without an amount are left out: 3600500 gives T#1h500ms.
        if (rest >= unit.milliseconds)
            amounts.append(std::to_string(rest / unit.milliseconds)).append(unit.suffix);
        rest %= unit.milliseconds;
    }
    std::snprintf(text, size, "T#%s%s", milliseconds < 0 ? "-" : "", amounts.c_str());
}

void iec_tod2str(std::uint32_t milliseconds, char* text, std::uint32_t size)
{
    std::uint32_t const seconds = milliseconds / 1000;
    // Hours are not reduced to a day; 3661001 gives TOD#01:01:01.001.
    std::snprintf(text, size, "TOD#%02u:%02u:%02u.%03u", seconds / 3600, seconds / 60 % 60, seconds % 60,
                  milliseconds % 1000);
}

} // namespace kora::Runtime
