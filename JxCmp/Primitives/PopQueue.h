#pragma once

#include "Platform/Services/IEventService.h"

#include <atomic>
#include <cstdint>

namespace kora {

/// A queue of intrusive nodes that always keeps one node back.
///
/// Any number of contexts may pop at once, without a lock; one at a time may push. A node stays
/// alive as long as the queue, since a slow popper may still read its link.
class PopQueue {
public:
    /// Starts with `initial` and the nodes chained after it.
    explicit PopQueue(BaseNode& initial);

    void push(BaseNode& node);
    /// Null when only the node kept back is left.
    BaseNode* pop();
    /// Takes the first node even if it is the last. Only while no other context uses the queue.
    BaseNode* dispose();

    std::int32_t count() const { return count_; }

private:
    /// The turn tells a head from the same node taken and given back since it was read.
    struct alignas(2 * sizeof(void*)) Head {
        BaseNode* node;
        std::uintptr_t turn;
    };

    std::atomic<Head> head_;
    BaseNode* tail_;
    std::atomic<std::int32_t> count_ = 0;
};

} // namespace kora
