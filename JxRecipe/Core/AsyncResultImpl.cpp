/*
 * Ties one library reference to each launched piece of work: `launch` takes it, and a refusal or
 * the end gives it back.
 */
#include "JxRecipe/Core/AsyncResultImpl.h"

#include "JxCmp/Library/KrLibrary.h"

namespace kora::KrRecipe::Internal {

Status AsyncResultImpl::launch(llvm::function_ref<Status(IAsyncResult&)> start)
{
    // Taken before `start`, since the work may end in another context before `start` returns.
    KrLibrary::incrementReferenceCount();
    Status const status = start(*this);
    if (status.isNegative())
        KrLibrary::decrementReferenceCount();
    return status;
}

bool AsyncResultImpl::failed(Status status)
{
    source_.start();
    return end_(AsyncState::Failed, status);
}

bool AsyncResultImpl::end_(AsyncState outcome, Status status)
{
    if (source_.state() != AsyncState::Running)
        return false;
    // Comes before the end is published, so whoever sees the end finds the reference already
    // returned.
    KrLibrary::decrementReferenceCount();
    return source_.end(outcome, status);
}

} // namespace kora::KrRecipe::Internal
