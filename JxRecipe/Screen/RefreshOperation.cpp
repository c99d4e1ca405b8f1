/*
 * Settles left drafts in idle time, has the file core service list the device, and hands the items
 * to the listener. The items belong to the service, so the listing keeps it locked from its start
 * until `RefreshOperation` releases it, on completion, failure and abort alike.
 */
#include "JxRecipe/Screen/RefreshOperation.h"

#include "JxCmp/Log/Log.h"
#include "JxCmp/Service/Com.h"
#include "JxCmp/Storage/Draft.h"
#include "JxRecipe/Core/IRecipeViewer.h"
#include "JxRecipe/StatusWords.h"

namespace kora::KrRecipe {
namespace {

constexpr Status LISTING_NOT_DELIVERED{0xC09008B5U};

constexpr std::uint32_t MAX_ENTRIES = 255;

} // namespace

FileListingOperation::FileListingOperation(IRecipeListener& listener, WeakServiceRef<IRecipeCore> const& core,
                                           WeakServiceRef<IFileCoreService> const& fileCore)
    : listener_(listener), core_(core), fileCore_(fileCore)
{
    // Room for a full listing of 255 entries without growing.
    items_.reserve(MAX_ENTRIES);
}

void FileListingOperation::onStart(IAsyncResult& result)
{
    lister_ = fileCore_.lock();
    if (!lister_)
        return onFailure(MISSING_FILE_SERVICE);
    auto const core = core_.lock();
    if (!core)
        return onFailure(MISSING_RECIPE);
    device_ = core->fileDevice();
    if (device_.isEmpty())
        return onFailure(INVALID_FILE_DEVICE);
    auto const order = listener_.sortOrder();
    if (!order)
        return onFailure(INVALID_SORT_ORDER);

    filter_ = listener_.fileFilter().str();
    // The request points into `device_` and `filter_`, which are members because the service may
    // still read them after this method has returned.
    request_ = {.device = device_.c_str(),
                .path = "",
                .start = 0,
                .maximum = MAX_ENTRIES,
                .kind = IFileCoreService::Kind::Files,
                .filter = filter_.c_str(),
                .sort = *order};
    // Comes before the call, so that a listing that ends at once cannot end a result that has not
    // started.
    result.started();
    lister_->list(items_, request_, &result);
}

void DraftSettling::onStart(IAsyncResult& result)
{
    auto const core = core_.lock();
    device_ = core ? core->fileDevice() : Filesystem::Device();
    result.started();
    if (!fileCore_.lock() || device_.isEmpty() || !listener_.sortOrder())
        return onCompleted();
    if (Status const status = runInIdleTime(*this, &result); status.isNegative())
        onFailure(status);
}

Status DraftSettling::execute()
{
    return Storage::Replacement::settleFolder(device_);
}

void RefreshOperation::onCompleted()
{
    // Has to come before `release`, after which nothing here keeps the items' owner alive.
    Status const status = listener_.listRecipes(listing_.items());
    listing_.release();
    if (status.isNegative())
        RelayAsyncOperation::onFailure(status);
    else
        RelayAsyncOperation::onCompleted();
}

void RefreshOperation::onFailure(Status status)
{
    listing_.release();
    // These four already name the cause for the user. Any other status goes to the log, and the
    // screen gets `LISTING_FAILED`.
    for (Status const selfExplaining :
         {INVALID_FILE_DEVICE, MISSING_RECIPE, MISSING_FILE_SERVICE, INVALID_SORT_ORDER})
        if (status == selfExplaining)
            return RelayAsyncOperation::onFailure(status);
    Log::event(status, LISTING_NOT_DELIVERED, IRecipeViewer::NAME).send();
    RelayAsyncOperation::onFailure(LISTING_FAILED);
}

void RefreshOperation::onAborted()
{
    listing_.release();
    RelayAsyncOperation::onAborted();
}

} // namespace kora::KrRecipe
