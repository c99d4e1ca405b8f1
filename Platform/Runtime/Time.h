/// The controller's clocks. A DT value is a date and time in whole seconds since 1970.
#pragma once

#include "Platform/Runtime/Call.h"

#include <cstdint>

namespace kora::Runtime {

struct DTStructure {
    std::uint16_t year;
    std::uint8_t month; ///< 1 to 12.
    std::uint8_t day;   ///< 1 to 31.
    std::uint8_t weekday;
    std::uint8_t hour;
    std::uint8_t minute;
    std::uint8_t second;
    std::uint16_t millisecond;
    std::uint16_t microsecond;
};
static_assert(sizeof(DTStructure) == 12);

struct DTGetTimeBlock {
    Answer status = DONE;
    std::uint32_t seconds = 0;
    bool enable = false;
};
KR_API void DTGetTime(DTGetTimeBlock* block);

struct DTStructureGetTimeBlock {
    DTStructure* destination = nullptr;
    Answer status = DONE;
    bool enable = false;
};
KR_API void DTStructureGetTime(DTStructureGetTimeBlock* block);

KR_API void DT_TO_DTStructure(std::uint32_t seconds, DTStructure* destination);
KR_API std::uint32_t DTStructure_TO_DT(DTStructure const* time);
KR_API void ascDTStructure(DTStructure const* time, char* text, std::uint32_t size);

/// Milliseconds from an arbitrary start; wraps. Within a task cycle it stands at the cycle's start.
KR_API std::uint32_t clock_ms();

} // namespace kora::Runtime
