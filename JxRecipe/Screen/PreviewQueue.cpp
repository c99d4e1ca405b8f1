#include "JxRecipe/Screen/PreviewQueue.h"

#include "JxCmp/Library/KrLibrary.h"

namespace kora::KrRecipe {

void PreviewQueue::preview(llvm::StringRef name)
{
    if (enabled_)
        pending_.assign(name.begin(), name.end());
}

void PreviewQueue::update()
{
    if (pending_.empty() || isRunning())
        return;
    result_.reset();
    KrLibrary::incrementReferenceCount();
    viewer_.previewAsync(result_, pending_.c_str());
    pending_.clear();
}

} // namespace kora::KrRecipe
