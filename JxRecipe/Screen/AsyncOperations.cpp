#include "JxRecipe/Screen/AsyncOperations.h"

#include "JxCmp/Service/Com.h"

namespace kora::KrRecipe {

void AsyncOperation::start(IAsyncResult& result)
{
    result_ = &result;
    onStart(result);
}

void AsyncOperation::onCompleted()
{
    if (result_)
        std::exchange(result_, nullptr)->completed();
}

void AsyncOperation::onFailure(Status status)
{
    if (result_)
        std::exchange(result_, nullptr)->failed(status);
}

void AsyncOperation::onAborted()
{
    if (result_)
        std::exchange(result_, nullptr)->aborted();
}

void AsyncOperation::startInner_(AsyncOperation& inner, Internal::AsyncResultImpl& result)
{
    result.launch([&](IAsyncResult& launched) {
        inner.start(launched);
        return Status{};
    });
}

void AsyncOperation::relay_(Internal::AsyncResultImpl& inner)
{
    AsyncState const state = inner.state();
    if (!hasEnded(state))
        return;
    Status const status = inner.status();
    inner.reset();
    if (state == AsyncState::Completed)
        onCompleted();
    else if (state == AsyncState::Failed)
        onFailure(status);
    else
        onAborted();
}

void RelayAsyncOperation::onStart(IAsyncResult& result)
{
    result.started();
    startInner_(inner_, innerResult_);
}

void IdleTimeProcess::onStart(IAsyncResult& result)
{
    result.started();
    if (Status const status = runInIdleTime(*this, &result); status.isNegative())
        onFailure(status);
}

void DelegateAsyncOperation::onStart(IAsyncResult& result)
{
    if (Status const status = startWork_(result); status.isNegative())
        onFailure(status);
}

void AsyncSequence::onStart(IAsyncResult& result)
{
    result.started();
    current_ = 0;
    startInner_(*steps_[current_], stepResult_);
}

void AsyncSequence::update()
{
    if (stepResult_.state() == AsyncState::Idle)
        return;
    steps_[current_]->update();
    relay_(stepResult_);
}

void AsyncSequence::onCompleted()
{
    if (current_ + 1 < steps_.size())
        startInner_(*steps_[++current_], stepResult_);
    else
        AsyncOperation::onCompleted();
}

} // namespace kora::KrRecipe
