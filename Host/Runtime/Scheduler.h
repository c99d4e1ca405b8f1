#pragma once

#include "Host/Com/JobQueue.h"
#include "Host/Runtime/Task.h"

#include <functional>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

namespace kora::Host {

/// Runs the three contexts: stepped in the caller's thread on a virtual clock, or, between `start`
/// and `stop`, on threads of their own in real time. One thread, the program's, calls it.
class Scheduler {
public:
    Scheduler(Clock& clock, JobQueue& deferred, JobQueue& idle);
    ~Scheduler();

    /// Stepped only. The first cycle is due one cycle time from now.
    Task& addTask(Duration cycleTime);
    /// Stepped only. The entry is called after each cycle of the first task.
    void addCyclicEntry(void (*entry)());
    /// Stepped only. Leaves every task running, without programs.
    void removePrograms();

    // Stepped only: one step of one context.

    /// Advances the clock to the next moment at which tasks are due, and runs those.
    void runTasks();
    /// Runs each job that is waiting now once.
    void runDeferred();
    void runIdle();

    // Either way of running.

    /// Stepped: the three steps above. Threaded: waits until each task has run a whole cycle.
    void cycle();
    void runFor(Duration time);
    /// Runs until `done`, which is asked first and then between cycles. Throws `std::runtime_error`
    /// when `limit` passes on the controller's clock before that.
    void runUntil(std::function<bool()> const& done, Duration limit = std::chrono::minutes{1});

    /// Calls `access` while no task is in a cycle, so that it may write inputs and read outputs.
    /// Deferred and idle-time jobs go on meanwhile.
    template <class Access>
    auto betweenCycles(Access&& access)
    {
        auto const pause = pauseTasks_();
        return access();
    }

    void start();
    /// Lets running cycles and jobs end. Stepping can go on from there.
    void stop();
    bool isThreaded() const { return threaded_; }

    /// Throws `std::logic_error` while threads run.
    void requireStepped() const;

private:
    Duration nextDue_() const;
    void runCycle_(Task& task);
    void serve_(Task& task, std::stop_token const& stop);
    std::vector<std::unique_lock<std::mutex>> pauseTasks_();

    Clock& clock_;
    JobQueue& deferred_;
    JobQueue& idle_;
    std::list<Task> tasks_;
    std::vector<void (*)()> cyclicEntries_;

    bool threaded_ = false;
    std::vector<std::jthread> threads_;
};

} // namespace kora::Host
