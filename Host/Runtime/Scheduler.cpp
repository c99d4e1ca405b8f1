/*
 * Runs a controller's tasks and job queues in one of two ways. Stepped, the calling thread moves
 * the clock to the next due time and runs what is due there. Between start and stop, the clock
 * follows real time, and the tasks and both queues have a thread each. threaded_ tells the two
 * apart; tasks and cyclic entries can be added just while stepped, so the threads find those lists
 * unchanged.
 */
#include "Host/Runtime/Scheduler.h"

#include <algorithm>
#include <condition_variable>
#include <stdexcept>

namespace kora::Host {
namespace {

using namespace std::chrono_literals;

/// How far a step moves the clock of a controller without tasks.
constexpr Duration TICK = 1ms;
constexpr Duration POLL_INTERVAL = 500us;

} // namespace

Scheduler::Scheduler(Clock& clock, JobQueue& deferred, JobQueue& idle)
    : clock_(clock), deferred_(deferred), idle_(idle)
{
}

Scheduler::~Scheduler()
{
    stop();
}

Task& Scheduler::addTask(Duration cycleTime)
{
    requireStepped();
    return tasks_.emplace_back(cycleTime, clock_.uptime());
}

void Scheduler::addCyclicEntry(void (*entry)())
{
    requireStepped();
    cyclicEntries_.push_back(entry);
}

void Scheduler::removePrograms()
{
    requireStepped();
    for (Task& task : tasks_)
        task.programs_.clear();
}

void Scheduler::runTasks()
{
    requireStepped();
    Duration const now = nextDue_();
    clock_.advanceTo(now);
    for (Task& task : tasks_)
        if (task.due_ == now)
            runCycle_(task);
}

void Scheduler::runDeferred()
{
    requireStepped();
    deferred_.runWaiting();
}

void Scheduler::runIdle()
{
    requireStepped();
    idle_.runWaiting();
}

void Scheduler::cycle()
{
    if (!threaded_) {
        runTasks();
        runDeferred();
        runIdle();
        return;
    }
    for (Task const& task : tasks_) {
        std::uint64_t const before = betweenCycles([&] { return task.cycles(); });
        runUntil([&] { return task.cycles() > before; });
    }
}

void Scheduler::runFor(Duration time)
{
    if (threaded_) {
        std::this_thread::sleep_for(time);
        return;
    }
    Duration const end = clock_.uptime() + time;
    while (nextDue_() <= end)
        cycle();
    // Covers the remainder after the last step. Without tasks, 2.5 ms from 0 step to 1 and 2 ms; 3
    // ms lies past the end, so the clock is set to 2.5 ms.
    clock_.advanceTo(end);
}

void Scheduler::runUntil(std::function<bool()> const& done, Duration limit)
{
    Duration const end = clock_.uptime() + limit;
    // The condition is tested before the limit, so one met in the last step still counts, and one
    // already met costs no cycle.
    while (!betweenCycles(done)) {
        if (clock_.uptime() >= end)
            throw std::runtime_error("runUntil: the condition was not met within " +
                                     std::to_string(limit / 1ms) + " ms");
        if (threaded_)
            std::this_thread::sleep_for(POLL_INTERVAL);
        else
            cycle();
    }
}

void Scheduler::start()
{
    requireStepped();
    threaded_ = true;
    clock_.run();
    for (JobQueue* queue : {&deferred_, &idle_})
        threads_.emplace_back([queue](std::stop_token const& stop) { queue->serve(stop); });
    for (Task& task : tasks_)
        threads_.emplace_back([this, &task](std::stop_token const& stop) { serve_(task, stop); });
}

void Scheduler::stop()
{
    if (!threaded_)
        return;
    // Asking them all first lets them wind down side by side. clear then joins them, and the clock
    // is held after they have ended.
    for (std::jthread& thread : threads_)
        thread.request_stop();
    threads_.clear();
    clock_.hold();
    for (Task& task : tasks_)
        task.skipTo_(clock_.uptime());
    threaded_ = false;
}

void Scheduler::requireStepped() const
{
    if (threaded_)
        throw std::logic_error("Not possible while the controller's threads run");
}

Duration Scheduler::nextDue_() const
{
    auto const first = std::min_element(tasks_.begin(), tasks_.end(),
                                        [](Task const& a, Task const& b) { return a.due_ < b.due_; });
    return first == tasks_.end() ? clock_.uptime() + TICK : first->due_;
}

void Scheduler::runCycle_(Task& task)
{
    task.runCycle_();
    // Cyclic entries follow the first task's cycle, on that task's thread when threaded. Without
    // tasks they are not called.
    if (&task == &tasks_.front())
        for (auto entry : cyclicEntries_)
            entry();
}

void Scheduler::serve_(Task& task, std::stop_token const& stop)
{
    std::condition_variable_any sleep;
    std::unique_lock lock(task.inCycle_);
    while (true) {
        // The wait gives up inCycle_, so that others can pause the task between cycles. As its
        // condition is constantly false, it ends at the due time or at a stop request.
        sleep.wait_for(lock, stop, task.due_ - clock_.uptime(), [] { return false; });
        if (stop.stop_requested())
            return;
        runCycle_(task);
        task.skipTo_(clock_.uptime());
    }
}

std::vector<std::unique_lock<std::mutex>> Scheduler::pauseTasks_()
{
    // The tasks stay between cycles as long as the caller keeps the locks. While threaded, a
    // task's own cycle must not call this, since its thread already holds inCycle_. Stepped, the
    // result is empty, as no task thread runs beside the caller.
    std::vector<std::unique_lock<std::mutex>> locks;
    if (threaded_)
        for (Task& task : tasks_)
            locks.emplace_back(task.inCycle_);
    return locks;
}

} // namespace kora::Host
