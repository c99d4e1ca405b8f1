#pragma once

#include <cstdint>

namespace kora::KrData {

/// What causes a sample. A program may pass any other value too.
enum class RecordMode : std::int32_t {
    Time = 0,
    Trigger = 1,
    Value = 2,
    TimeTrigger = 3,
    TimeValue = 4,
    TriggerValue = 5,
    TimeTriggerValue = 6,
};

constexpr bool isValid(RecordMode mode)
{
    return mode >= RecordMode::Time && mode <= RecordMode::TimeTriggerValue;
}

/// Also true of a value that is no mode.
constexpr bool samplesByTime(RecordMode mode)
{
    return mode != RecordMode::Trigger && mode != RecordMode::Value && mode != RecordMode::TriggerValue;
}

constexpr bool samplesByTrigger(RecordMode mode)
{
    return mode == RecordMode::Trigger || mode == RecordMode::TimeTrigger ||
           mode == RecordMode::TriggerValue || mode == RecordMode::TimeTriggerValue;
}

constexpr bool samplesByValue(RecordMode mode)
{
    return mode == RecordMode::Value || mode == RecordMode::TimeValue || mode == RecordMode::TriggerValue ||
           mode == RecordMode::TimeTriggerValue;
}

} // namespace kora::KrData
