#pragma once

#include "JxCmp/Component/AsyncResult.h"

#include <llvm/ADT/STLExtras.h>

namespace kora::KrRecipe::Internal {

/// The result of recipe work, which its owner polls while another context may end it.
///
/// Work is started through `launch`, and holds one reference on the library until it ends.
///
/// The end is published last: who has seen it also sees the status and all that the work wrote. One
/// context at a time ends it, and the owner resets it only while no work has it.
class AsyncResultImpl final : public IAsyncResult {
public:
    /// Answers what `start` answers. A negative answer is a refusal, and must leave the result untouched.
    Status launch(llvm::function_ref<Status(IAsyncResult&)> start);

    bool started() override { return source_.start(); }
    /// Also ends work that has not been started.
    bool failed(Status status) override;
    bool completed() override { return end_(AsyncState::Completed, {}); }
    bool aborted() override { return end_(AsyncState::Aborted, OPERATION_ABORTED); }

    AsyncState state() const { return source_.state(); }
    Status status() const { return source_.status(); }
    void reset() { source_.reset(); }

private:
    bool end_(AsyncState outcome, Status status);

    AsyncResultSource<> source_;
};

} // namespace kora::KrRecipe::Internal
