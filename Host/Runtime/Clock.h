#pragma once

#include "Host/Runtime/Current.h"

#include <atomic>
#include <chrono>
#include <cstdint>

namespace kora::Host {

using Duration = std::chrono::microseconds;
using Date = std::chrono::sys_time<Duration>;

/// The controller's date and its millisecond counter. Both stand still until they are advanced or
/// set running. Any context may read and set them; only the scheduler moves them.
class Clock : public Current<Clock> {
public:
    /// Where the date starts, so that stepped runs repeat exactly.
    static constexpr Date FIRST_DATE = std::chrono::sys_days{std::chrono::year{2025} / 1 / 1};

    /// The time since the controller's start.
    Duration uptime() const;

    // Within a task cycle these two stand at the cycle's start.
    Date date() const;
    std::uint32_t milliseconds() const;

    void setDate(Date date);
    void setMilliseconds(std::uint32_t counter);

    void advanceTo(Duration uptime) { uptime_.store(uptime.count(), std::memory_order_relaxed); }
    /// Follows real time until `hold`.
    void run();
    void hold();

private:
    Duration seenByCaller_() const;

    std::atomic<bool> running_ = false;
    /// In microseconds; while running, what is to be added to the steady clock.
    std::atomic<std::int64_t> uptime_ = 0;
    std::atomic<std::int64_t> dateAtStart_ = FIRST_DATE.time_since_epoch().count();
    std::atomic<std::uint32_t> counterAtStart_ = 0;
};

} // namespace kora::Host
