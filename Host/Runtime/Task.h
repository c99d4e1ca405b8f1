#pragma once

#include "Host/Runtime/Clock.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace kora::Host {

/// A cyclic task: programs that are called in order, once per cycle.
class Task {
public:
    using Program = std::function<void()>;

    Task(Duration cycleTime, Duration now);

    /// The task whose cycle the caller is in; null in any other context.
    static Task const* calling();

    /// Not from within a cycle. While threads run, only in `Plc::betweenCycles`.
    void add(Program program) { programs_.push_back(std::move(program)); }

    Duration cycleTime() const { return cycleTime_; }
    /// When the running cycle was due; between cycles, when the next one is.
    Duration cycleStart() const { return due_; }
    /// How many cycles have ended. Any context may ask.
    std::uint64_t cycles() const { return cycles_.load(std::memory_order_relaxed); }

private:
    friend class Scheduler;

    void runCycle_();
    /// Gives up the cycles that should have begun by `now`.
    void skipTo_(Duration now);

    Duration const cycleTime_;
    Duration due_;
    std::vector<Program> programs_;
    std::atomic<std::uint64_t> cycles_ = 0;
    std::mutex inCycle_; ///< Held by the task's thread for the time of a cycle.
};

} // namespace kora::Host
