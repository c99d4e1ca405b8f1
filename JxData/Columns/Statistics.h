#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace kora::KrData {

/// The running statistics of one column. Each figure is 0 until the first value, and NaN from a NaN on,
/// whatever the order of the values.
///
/// The sums are taken of the distance from the first value, so that a small spread is not lost beside
/// a large mean.
class Statistics {
public:
    void update(double value)
    {
        if (count_++ == 0) {
            minimum_ = maximum_ = value;
            origin_ = std::isfinite(value) ? value : 0;
        } else if (std::isnan(value) || std::isnan(minimum_)) {
            minimum_ = maximum_ = std::numeric_limits<double>::quiet_NaN();
        } else {
            minimum_ = std::min(minimum_, value);
            maximum_ = std::max(maximum_, value);
        }
        double const distance = value - origin_;
        sum_ += distance;
        sumOfSquares_ += distance * distance;
    }

    void reset() { *this = {}; }

    double minimum() const { return minimum_; }
    double maximum() const { return maximum_; }
    double mean() const { return origin_ + perValue_(sum_); }
    double range() const { return maximum_ - minimum_; }

    /// Of the population.
    double stdDev() const
    {
        double const variance = perValue_(sumOfSquares_) - perValue_(sum_) * perValue_(sum_);
        return std::isnan(variance) ? variance : std::sqrt(std::max(variance, 0.0));
    }

private:
    double perValue_(double sum) const { return count_ == 0 ? 0 : sum / static_cast<double>(count_); }

    double minimum_ = 0;
    double maximum_ = 0;
    double origin_ = 0;
    double sum_ = 0;
    double sumOfSquares_ = 0;
    std::uint64_t count_ = 0;
};

} // namespace kora::KrData
