/// Work that ends in a later cycle, and ways to build such work from other work.
///
/// An operation is reused: its owner starts it again once its result has ended. The owner's context
/// starts and updates it; other contexts reach it only through a result.
#pragma once

#include "JxRecipe/Core/AsyncResultImpl.h"

#include <llvm/ADT/SmallVector.h>

#include <functional>
#include <utility>

namespace kora::KrRecipe {

class AsyncOperation {
public:
    AsyncOperation() = default;
    AsyncOperation(AsyncOperation const&) = delete;
    AsyncOperation& operator=(AsyncOperation const&) = delete;
    virtual ~AsyncOperation() = default;

    /// `result` always ends, here or in another context, provided that `update` is called meanwhile.
    void start(IAsyncResult& result);
    virtual void update() {}

protected:
    virtual void onStart(IAsyncResult& result) = 0;

    // Each ends the result, unless one of them already has.
    virtual void onCompleted();
    virtual void onFailure(Status status);
    virtual void onAborted();

    /// Starts an operation whose result is this one's own.
    static void startInner_(AsyncOperation& inner, Internal::AsyncResultImpl& result);
    /// Ends as the inner result has, if it has, and makes that idle again.
    void relay_(Internal::AsyncResultImpl& inner);

private:
    IAsyncResult* result_ = nullptr;
};

/// Learns the end of another operation in the owner's context, before its own caller does.
class RelayAsyncOperation : public AsyncOperation {
public:
    explicit RelayAsyncOperation(AsyncOperation& inner) : inner_(inner) {}

    void update() override
    {
        inner_.update();
        relay_(innerResult_);
    }

private:
    void onStart(IAsyncResult& result) override;

    AsyncOperation& inner_;
    Internal::AsyncResultImpl innerResult_;
};

/// Runs a function in idle time, until it answers something other than `BUSY`.
class IdleTimeProcess final : public AsyncOperation, private IFunction {
public:
    explicit IdleTimeProcess(std::function<Status()> onIdle) : onIdle_(std::move(onIdle)) {}

private:
    void onStart(IAsyncResult& result) override;
    Status execute() override { return onIdle_(); }

    std::function<Status()> const onIdle_;
};

/// Has a function start the work with the caller's result. A negative answer is a refusal.
class DelegateAsyncOperation final : public AsyncOperation {
public:
    explicit DelegateAsyncOperation(std::function<Status(IAsyncResult&)> startWork)
        : startWork_(std::move(startWork))
    {
    }

private:
    void onStart(IAsyncResult& result) override;

    std::function<Status(IAsyncResult&)> const startWork_;
};

/// Runs operations one after another, up to the first that does not complete.
class AsyncSequence final : public AsyncOperation {
public:
    AsyncSequence(std::initializer_list<AsyncOperation*> steps) : steps_(steps) {}

    void update() override;

private:
    void onStart(IAsyncResult& result) override;
    void onCompleted() override;

    llvm::SmallVector<AsyncOperation*, 2> const steps_;
    std::size_t current_ = 0;
    Internal::AsyncResultImpl stepResult_;
};

} // namespace kora::KrRecipe
