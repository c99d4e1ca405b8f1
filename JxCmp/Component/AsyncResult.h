/// The state of work in another context: its owner polls the source, the worker gets the token.
#pragma once

#include "JxCmp/StatusWords.h"
#include "Platform/Model/IFunction.h"

#include <atomic>
#include <cstdint>

namespace kora {

enum class AsyncState : std::uint32_t {
    Idle = 0,
    Completed = 1,
    Failed = 2,
    Aborted = 3,
    Running = 4,
};

constexpr bool hasEnded(AsyncState state)
{
    return state != AsyncState::Idle && state != AsyncState::Running;
}

struct DummyStruct {};

/// The end is published last: who has seen it also sees the status, the payload and all else that the
/// work wrote. One context at a time ends it; the owner resets it only while no work has it.
template <class T = DummyStruct>
class AsyncResultSource {
public:
    AsyncState state() const { return state_; }
    Status status() const { return status_; }

    bool start()
    {
        AsyncState expected = AsyncState::Idle;
        return state_.compare_exchange_strong(expected, AsyncState::Running);
    }

    /// Ends running work only.
    bool end(AsyncState outcome, Status status)
    {
        if (state_ != AsyncState::Running)
            return false;
        status_ = status;
        state_ = outcome;
        return true;
    }

    void reset()
    {
        payload = {};
        status_ = Status{};
        state_ = AsyncState::Idle;
    }

    [[no_unique_address]] T payload{};

private:
    std::atomic<AsyncState> state_ = AsyncState::Idle;
    std::atomic<Status> status_;
};

template <class T = DummyStruct>
class AsyncResultToken final : public IAsyncResult {
public:
    /// Without a source the token refuses everything.
    explicit AsyncResultToken(AsyncResultSource<T>* source) : source_(source) {}

    bool started() override { return source_ && source_->start(); }
    bool failed(Status status) override { return source_ && source_->end(AsyncState::Failed, status); }
    bool completed() override { return source_ && source_->end(AsyncState::Completed, Status{}); }
    bool aborted() override { return source_ && source_->end(AsyncState::Aborted, OPERATION_ABORTED); }

private:
    AsyncResultSource<T>* source_;
};

} // namespace kora
