/*
 * Keeps the controller's time and serves it to the runtime's date and counter functions. Date and
 * millisecond counter are stored as offsets from the uptime, so moving the uptime moves both. A
 * caller inside a task gets the start of its cycle in place of the uptime, which keeps its
 * readings steady. The conversions between seconds since 1970 and calendar fields need no clock.
 */
#include "Host/Runtime/Clock.h"

#include "Host/Runtime/Task.h"
#include "Platform/Runtime/Time.h"

#include <cstdio>

namespace kora::Host {
namespace {

std::int64_t steadyTime()
{
    return std::chrono::floor<Duration>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::uint32_t wrappedMilliseconds(Duration time)
{
    // The cast keeps the count modulo 2^32, so it starts over at 0 after 4294967295 ms, about 49.7
    // days.
    return static_cast<std::uint32_t>(std::chrono::floor<std::chrono::milliseconds>(time).count());
}

} // namespace

Duration Clock::uptime() const
{
    return Duration{uptime_.load(std::memory_order_relaxed) +
                    (running_.load(std::memory_order_relaxed) ? steadyTime() : 0)};
}

Date Clock::date() const
{
    return Date{Duration{dateAtStart_.load(std::memory_order_relaxed)} + seenByCaller_()};
}

std::uint32_t Clock::milliseconds() const
{
    return counterAtStart_.load(std::memory_order_relaxed) + wrappedMilliseconds(seenByCaller_());
}

void Clock::setDate(Date date)
{
    dateAtStart_ = (date - seenByCaller_()).time_since_epoch().count();
}

void Clock::setMilliseconds(std::uint32_t counter)
{
    // Unsigned arithmetic may wrap here: setting 5 at 10 ms stores 4294967291, and adding the 10
    // ms gives 5 again.
    counterAtStart_ = counter - wrappedMilliseconds(seenByCaller_());
}

void Clock::run()
{
    // Leaves an offset to the steady clock: an uptime of 5 s at a steady time of 100 s becomes -95
    // s, which reads as 8 s once the steady clock stands at 103 s.
    uptime_ -= steadyTime();
    running_ = true;
}

void Clock::hold()
{
    // The uptime must be read while running_ is still set, or the bare offset would be taken for
    // the time.
    advanceTo(uptime());
    running_ = false;
}

Duration Clock::seenByCaller_() const
{
    Task const* task = Task::calling();
    return task ? task->cycleStart() : uptime();
}

} // namespace kora::Host

namespace kora::Runtime {

using Host::Clock;
namespace chrono = std::chrono;

namespace {

std::uint32_t toDT(Host::Date date)
{
    return static_cast<std::uint32_t>(chrono::floor<chrono::seconds>(date).time_since_epoch().count());
}

} // namespace

void DTGetTime(DTGetTimeBlock* block)
{
    block->seconds = toDT(Clock::current().date());
    block->status = DONE;
}

void DTStructureGetTime(DTStructureGetTimeBlock* block)
{
    Host::Date const date = Clock::current().date();
    auto const fraction = static_cast<std::uint32_t>((date - chrono::floor<chrono::seconds>(date)).count());
    // Writes 0 to both fraction fields, so they are filled in afterwards: 123456 microseconds
    // become 123 and 456.
    DT_TO_DTStructure(toDT(date), block->destination);
    block->destination->millisecond = static_cast<std::uint16_t>(fraction / 1000);
    block->destination->microsecond = static_cast<std::uint16_t>(fraction % 1000);
    block->status = DONE;
}

void DT_TO_DTStructure(std::uint32_t seconds, DTStructure* destination)
{
    constexpr std::uint32_t DAY = 24 * 3600;
    chrono::sys_days const day{chrono::days{seconds / DAY}};
    chrono::year_month_day const date{day};
    *destination = {
        .year = static_cast<std::uint16_t>(int{date.year()}),
        .month = static_cast<std::uint8_t>(unsigned{date.month()}),
        .day = static_cast<std::uint8_t>(unsigned{date.day()}),
        .weekday = static_cast<std::uint8_t>(chrono::weekday{day}.c_encoding()),
        .hour = static_cast<std::uint8_t>(seconds % DAY / 3600),
        .minute = static_cast<std::uint8_t>(seconds % 3600 / 60),
        .second = static_cast<std::uint8_t>(seconds % 60),
        .millisecond = 0,
        .microsecond = 0,
    };
}

std::uint32_t DTStructure_TO_DT(DTStructure const* time)
{
    // Month and day are added as distances, so values out of range carry over: month 13 is January
    // of the next year, and day 0 the last day of the month before.
    auto const month = chrono::year{time->year} / chrono::January + chrono::months{time->month - 1};
    return toDT(chrono::sys_days{month / 1} + chrono::days{time->day - 1} + chrono::hours{time->hour} +
                chrono::minutes{time->minute} + chrono::seconds{time->second});
}

void ascDTStructure(DTStructure const* time, char* text, std::uint32_t size)
{
    std::snprintf(text, size, "%04d-%02d-%02d %02d:%02d:%02d", time->year, time->month, time->day, time->hour,
                  time->minute, time->second);
}

std::uint32_t clock_ms()
{
    return Clock::current().milliseconds();
}

} // namespace kora::Runtime
