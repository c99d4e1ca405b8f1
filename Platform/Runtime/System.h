/// Questions about the controller and the calling context, and the controller's logbook.
#pragma once

#include "Platform/Runtime/Call.h"

#include <cstdint>

namespace kora::Runtime {

KR_API void ERRxwarning(std::uint16_t number, std::int32_t status, char const* text);

struct MEMInfoBlock {
    Answer status = DONE;
    std::uint32_t freeUserMemory = 0; ///< In bytes.
    std::uint32_t freeDram = 0;       ///< In bytes.
    bool enable = false;
};
KR_API void MEMInfo(MEMInfoBlock* block);

/// Fails outside a cyclic task.
struct RTInfoBlock {
    Answer status = DONE;
    std::uint32_t cycleTime = 0; ///< Of the calling task, in microseconds.
    bool enable = false;
};
KR_API void RTInfo(RTInfoBlock* block);

/// Non-zero in a cyclic task. `task` is 0 for the caller.
KR_API std::int32_t TcIsCyclicContext(std::uint32_t task);

struct Anchor {
    std::uint8_t reserved[21];
    std::uint8_t serviceMode; ///< Non-zero while the runtime runs no application.
};
KR_API Anchor const* const* GetWqnAnchorAddress(std::uint32_t reserved);

/// Finds an optional function by name; `*function` is null when the runtime does not offer it.
KR_API Answer SystemGotSearch(char const* name, void** function, std::uint32_t* attributes);

} // namespace kora::Runtime
