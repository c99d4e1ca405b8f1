#pragma once

#include "JxCmp/Alarm/Alarm.h"

#include <utility>

namespace kora::KrData {

/// An alarm that tells the alarm system of changes only. Not guarded.
class LatchedAlarm {
public:
    LatchedAlarm(AlarmSystemAdapter& adapter, std::uint32_t code, char const* name)
        : alarm_(adapter, code, name)
    {
    }

    /// Answers whether it was raised just now.
    bool set()
    {
        if (std::exchange(raised_, true))
            return false;
        alarm_.set();
        return true;
    }

    void reset()
    {
        if (std::exchange(raised_, false))
            alarm_.reset();
    }

private:
    Alarm alarm_;
    bool raised_ = false;
};

} // namespace kora::KrData
