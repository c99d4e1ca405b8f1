#pragma once

#include <atomic>
#include <cstdint>

namespace kora::Internal {

/// A block's `Internal` array: its adapter and the step of its driver.
///
/// The block's task and its creation job meet here without a lock. Whoever sees a word change also
/// sees all that was written before it.
template <class Adapter, class Step>
class InternalWords {
public:
    explicit InternalWords(std::uintptr_t (&words)[2]) : adapter_(words[0]), step_(words[1]) {}

    Adapter* adapter() const { return reinterpret_cast<Adapter*>(adapter_.load(std::memory_order_acquire)); }
    void setAdapter(Adapter* adapter)
    {
        adapter_.store(reinterpret_cast<std::uintptr_t>(adapter), std::memory_order_release);
    }

    Step step() const { return Step{step_.load(std::memory_order_acquire)}; }
    void setStep(Step step) { step_.store(static_cast<std::uintptr_t>(step), std::memory_order_release); }

    /// Moves on, unless the other context has already set another step.
    void advance(Step from, Step to)
    {
        auto expected = static_cast<std::uintptr_t>(from);
        step_.compare_exchange_strong(expected, static_cast<std::uintptr_t>(to));
    }

    void clear()
    {
        setAdapter(nullptr);
        setStep(Step{});
    }

private:
    std::atomic_ref<std::uintptr_t> adapter_;
    std::atomic_ref<std::uintptr_t> step_;
};

enum class DriverStep : std::uintptr_t {
    Idle = 0,
    Creating = 1,   ///< The factory is queued and has not delivered the adapter.
    Activating = 2, ///< The adapter has not yet agreed to become active.
    Active = 3,
    Deactivating = 4, ///< The recycler is at work.
    Failed = 5,       ///< Until `Enable` falls.
};

} // namespace kora::Internal
