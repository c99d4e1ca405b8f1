#pragma once

#include "Platform/Runtime/Time.h"

#include <algorithm>
#include <cstdint>

namespace kora::KrData {

/// Tells when a period has passed on the millisecond clock, also across its wrap. One that runs for a
/// whole round of the clock, seven weeks, waits for its period again. Not guarded.
class MsCounter {
public:
    void restart() { start_ = Runtime::clock_ms(); }
    /// The period is over now; `restart` begins the next.
    void expire() { start_ = Runtime::clock_ms() - period_; }

    void setPeriod(std::uint64_t milliseconds)
    {
        period_ = static_cast<std::uint32_t>(std::min<std::uint64_t>(milliseconds, INT32_MAX));
    }

    bool hasReached() const { return currentValue() >= period_; }
    std::uint32_t currentValue() const { return Runtime::clock_ms() - start_; }

private:
    std::uint32_t period_ = 0;
    std::uint32_t start_ = Runtime::clock_ms();
};

} // namespace kora::KrData
