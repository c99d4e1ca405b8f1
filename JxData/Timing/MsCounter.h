#pragma once

#include "Platform/Runtime/Time.h"

#include <algorithm>
#include <cstdint>

namespace kora::KrData {

/// Tells when a period has passed on the millisecond clock, also across its wrap. Not guarded.
class MsCounter {
public:
    void restart() { start_ = Runtime::clock_ms(); }

    void setPeriod(std::uint64_t milliseconds)
    {
        period_ = static_cast<std::int32_t>(std::min<std::uint64_t>(milliseconds, INT32_MAX));
    }

    bool hasReached() const { return currentValue() >= period_; }
    /// Negative in a cycle that began before another context restarted the counter.
    std::int32_t currentValue() const { return static_cast<std::int32_t>(Runtime::clock_ms() - start_); }

private:
    std::int32_t period_ = 0;
    std::uint32_t start_ = Runtime::clock_ms();
};

} // namespace kora::KrData
