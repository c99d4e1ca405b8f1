#pragma once

#include "Platform/Runtime/Time.h"

#include <cstdint>

namespace kora::KrRecipe {

/// Tells when an automatic save is due, by the controller's date and time. Not guarded.
class Autosave {
public:
    Autosave(std::uint32_t intervalSeconds, bool startImmediately)
        : interval_(intervalSeconds), startImmediately_(startImmediately)
    {
    }

    /// Answering true starts the next interval. A clock that was set back makes a save due.
    bool isDue()
    {
        Runtime::DTGetTimeBlock clock;
        std::uint32_t const now = callOnce(Runtime::DTGetTime, clock).isZero() ? clock.seconds : last_;
        bool const first = last_ == NEVER;
        if (!first && now - last_ < interval_)
            return false;
        last_ = now;
        return !first || startImmediately_;
    }

private:
    static constexpr std::uint32_t NEVER = 0;

    std::uint32_t interval_;
    bool startImmediately_;
    std::uint32_t last_ = NEVER;
};

} // namespace kora::KrRecipe
