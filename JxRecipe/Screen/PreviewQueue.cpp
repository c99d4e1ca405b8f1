/*
 * Holds a name back until a cycle finds no preview running, then launches it and clears it, since
 * `previewAsync` has copied it.
 */
#include "JxRecipe/Screen/PreviewQueue.h"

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
    result_.launch([this](IAsyncResult& result) { return viewer_.previewAsync(result, pending_.c_str()); });
    pending_.clear();
}

} // namespace kora::KrRecipe
