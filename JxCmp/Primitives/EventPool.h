#pragma once

#include "JxCmp/Primitives/Mutex.h"
#include "JxCmp/Primitives/PopQueue.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

namespace kora {

/// Events of type `T` for reuse: `Inner` inside the pool, more in blocks of `Growth` when needed.
///
/// Any context may take and give back. Taking locks only to add a block.
template <class T, std::uint32_t Inner = 32, std::uint32_t Growth = 10>
class EventPool {
public:
    EventPool() : free_(inner_[0])
    {
        for (std::uint32_t i = 1; i < Inner; ++i)
            free_.push(inner_[i]);
    }

    T& get()
    {
        if (BaseNode* const node = free_.pop())
            return static_cast<T&>(*node);
        if (T* const event = takeSlot_())
            return *event;
        return addNewPool_();
    }

    void push(T& event)
    {
        std::lock_guard const lock(mutex_);
        free_.push(event);
    }

private:
    struct Block {
        std::unique_ptr<Block> earlier;
        std::atomic<std::uint32_t> taken = 1; ///< Whoever adds a block takes its first slot.
        std::array<T, Growth> events;
    };

    T* takeSlot_()
    {
        Block* const block = current_;
        std::uint32_t const slot = block ? block->taken++ : Growth;
        return slot < Growth ? &block->events[slot] : nullptr;
    }

    T& addNewPool_()
    {
        std::lock_guard const lock(mutex_);
        if (T* const event = takeSlot_())
            return *event;
        auto block = std::make_unique<Block>();
        block->earlier = std::move(blocks_);
        blocks_ = std::move(block);
        current_ = blocks_.get();
        return blocks_->events[0];
    }

    std::array<T, Inner> inner_;
    PopQueue free_;
    VN::Core::Mutex mutex_; ///< Guards `blocks_` and keeps pushes apart.
    std::unique_ptr<Block> blocks_;
    std::atomic<Block*> current_ = nullptr;
};

} // namespace kora
