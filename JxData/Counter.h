/*
 * A 32-bit count that wraps to 0 past its maximum and is tested against limits passed in by the
 * caller.
 */
#pragma once

#include <cstdint>

namespace kora::KrData {

/// Counts samples or files. Not guarded.
class Counter {
public:
    explicit Counter(std::uint32_t start = 0) : value_(start) {}

    void increase(std::uint32_t amount = 1) { value_ += amount; }
    void reset() { value_ = 0; }
    void setTo(std::uint32_t value) { value_ = value; }

    // At a count of 5, a limit of 5 has been reached but not exceeded.
    bool hasReached(std::uint32_t limit) const { return value_ >= limit; }
    bool hasExceeded(std::uint32_t limit) const { return value_ > limit; }
    std::uint32_t currentValue() const { return value_; }

private:
    std::uint32_t value_;
};

} // namespace kora::KrData
