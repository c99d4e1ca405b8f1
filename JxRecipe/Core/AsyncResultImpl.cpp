#include "JxRecipe/Core/AsyncResultImpl.h"

#include "JxCmp/Library/KrLibrary.h"

namespace kora::KrRecipe::Internal {

bool AsyncResultImpl::failed(Status status)
{
    source_.start();
    return end_(AsyncState::Failed, status);
}

bool AsyncResultImpl::end_(AsyncState outcome, Status status)
{
    if (source_.state() != AsyncState::Running)
        return false;
    KrLibrary::decrementReferenceCount();
    return source_.end(outcome, status);
}

} // namespace kora::KrRecipe::Internal
