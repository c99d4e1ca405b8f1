#include "Host/Com/JobQueue.h"

#include <chrono>
#include <thread>
#include <utility>

namespace kora::Host {
namespace {

/// How long a thread rests when all its jobs are waiting for something else.
constexpr std::chrono::microseconds BUSY_PAUSE{200};

} // namespace

Status JobQueue::handOver(IFunction* function, IAsyncResult* result, bool deleteWhenDone)
{
    if (!function)
        return ARGUMENT_MISSING;
    // Made before the lock is taken, so that a refused function is deleted after it is released.
    Job job{function, std::unique_ptr<IFunction>(deleteWhenDone ? function : nullptr), result};

    std::lock_guard lock(mutex_);
    if (closed_)
        return HAND_OVER_REFUSED;
    if (refusals_ > 0) {
        --refusals_;
        return HAND_OVER_REFUSED;
    }
    waiting_.push_back(std::move(job));
    pending_.fetch_add(1, std::memory_order_relaxed);
    arrived_.notify_one();
    return {};
}

void JobQueue::refuse(std::size_t count)
{
    std::lock_guard lock(mutex_);
    refusals_ = count;
}

bool JobQueue::runWaiting()
{
    bool anyEnded = false;
    for (std::size_t left = pending(); left > 0; --left)
        anyEnded |= run_(takeFirst_());
    return anyEnded;
}

void JobQueue::serve(std::stop_token const& stop)
{
    while (!stop.stop_requested()) {
        if (pending() == 0) {
            std::unique_lock lock(mutex_);
            arrived_.wait(lock, stop, [this] { return !waiting_.empty(); });
        } else if (!runWaiting()) {
            std::this_thread::sleep_for(BUSY_PAUSE);
        }
    }
}

void JobQueue::close()
{
    std::deque<Job> dropped;
    std::lock_guard lock(mutex_);
    closed_ = true;
    dropped.swap(waiting_);
    pending_ = 0;
}

JobQueue::Job JobQueue::takeFirst_()
{
    std::lock_guard lock(mutex_);
    Job job = std::move(waiting_.front());
    waiting_.pop_front();
    return job;
}

bool JobQueue::run_(Job job)
{
    if (!std::exchange(job.started, true) && job.result)
        job.result->started();

    Status const status = job.function->execute();
    if (status == BUSY) {
        std::lock_guard lock(mutex_);
        waiting_.push_back(std::move(job));
        return false;
    }

    job.owned.reset();
    if (job.result && status.isNegative())
        job.result->failed(status);
    else if (job.result)
        job.result->completed();
    pending_.fetch_sub(1, std::memory_order_release);
    return true;
}

} // namespace kora::Host
