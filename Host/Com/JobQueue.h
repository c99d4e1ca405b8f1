#pragma once

#include "Platform/Model/IFunction.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <stop_token>

namespace kora::Host {

inline constexpr Status HAND_OVER_REFUSED{0xC0900501U};

/// The jobs of the deferred context, or those of idle time. Any context may hand one over; one
/// context runs them, with no lock held.
///
/// A job that the queue owns is deleted before its result is ended, since it may point into the
/// result's owner. So the result cannot be a part of that job.
class JobQueue {
public:
    /// As `IComService::runDeferred`.
    Status handOver(IFunction* function, IAsyncResult* result, bool deleteWhenDone);

    /// Refuses the next `count` hand-overs; 0 ends the refusals.
    void refuse(std::size_t count = 1);
    /// The jobs that are waiting or running.
    std::size_t pending() const { return pending_.load(std::memory_order_acquire); }

    /// Runs each job that is waiting now once. Answers whether any of them ended.
    bool runWaiting();
    /// Runs jobs as they come, until asked to stop.
    void serve(std::stop_token const& stop);
    /// Drops the waiting jobs without touching their results, whose owners may be gone, and refuses
    /// all further ones.
    void close();

private:
    struct Job {
        IFunction* function;
        std::unique_ptr<IFunction> owned;
        IAsyncResult* result;
        bool started = false;
    };

    Job takeFirst_();
    /// Answers whether the job ended.
    bool run_(Job job);

    std::mutex mutex_;
    std::condition_variable_any arrived_;
    std::deque<Job> waiting_;
    std::size_t refusals_ = 0;
    bool closed_ = false;
    std::atomic<std::size_t> pending_ = 0;
};

} // namespace kora::Host
