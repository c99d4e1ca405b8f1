#pragma once

#include "Platform/Runtime/Memory.h"

#include <atomic>
#include <cstdint>

/// A module's heap. Its blocks come from the C allocator, where the sanitizers can watch them; the
/// memory that the module reserved holds only these counters. It runs out at its size, but never fragments.
struct kora::Runtime::Heap {
    std::size_t size = 0;
    std::atomic<std::uint64_t> allocations = 0;
    std::atomic<std::int64_t> liveBytes = 0;
};

namespace kora::Host {

struct HeapStatistics {
    std::uint64_t allocations = 0; ///< Every block ever allocated or resized.
    std::int64_t liveBytes = 0;
};

/// The heap that the calling thread has created since it last asked, or null.
Runtime::Heap const* takeCreatedHeap();

} // namespace kora::Host
