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

    void set()
    {
        if (!std::exchange(raised_, true))
            alarm_.set();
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
