#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace kora::KrData {

/// The range in which a PV's unscaled value is to stay. Two zeros mean that it is not watched.
struct DataRecorderLimits {
    enum class Status : std::int32_t {
        NoLimits = 0,
        Within = 1,
        UpperViolated = 2,
        LowerViolated = 3,
        Invalid = 4, ///< The upper limit lies below the lower.
    };

    /// Within four units in the last place of zero.
    static bool isFloatZero(double x)
    {
        return std::fabs(x) <= 4 * std::numeric_limits<double>::denorm_min();
    }

    bool areSet() const { return !isFloatZero(low) || !isFloatZero(high); }

    /// A NaN lies within no limits. It counts as above them whatever its sign bit, which tells nothing, as
    /// an input that has failed reads at the top of its range.
    Status statusOf(double value) const
    {
        if (!areSet())
            return Status::NoLimits;
        if (high < low)
            return Status::Invalid;
        if (std::isnan(value))
            return Status::UpperViolated;
        if (value < low)
            return Status::LowerViolated;
        return value > high ? Status::UpperViolated : Status::Within;
    }

    double low = 0;
    double high = 0;
};

} // namespace kora::KrData
