#pragma once

#include "Platform/IecTypes.h"
#include "Platform/Status.h"

#include <cstdint>

namespace kora::Runtime {

/// The 16-bit answer of a runtime function: `DONE`, `STILL_BUSY`, or the number of an error.
using Answer = std::uint16_t;

inline constexpr Answer DONE = 0;
inline constexpr Answer STILL_BUSY = 65535;

/// Calls a function that takes a parameter block, and accepts its first answer, even "busy".
template <class Block>
Status callOnce(void (*function)(Block*), Block& block)
{
    block.enable = true;
    function(&block);
    return Status::fromRuntime(block.status);
}

/// Calls a function that takes a parameter block until it is no longer busy. Not for cyclic tasks.
template <class Block>
Status callUntilDone(void (*function)(Block*), Block& block)
{
    Status status;
    do
        status = callOnce(function, block);
    while (block.status == STILL_BUSY);
    return status;
}

} // namespace kora::Runtime
