#pragma once

#include "JxCmp/Service/WeakServiceRef.h"
#include "JxRecipe/Core/IRecipeCore.h"
#include "JxRecipe/Screen/AsyncOperations.h"
#include "JxRecipe/Screen/IRecipeListener.h"

#include <string>
#include <vector>

namespace kora::KrRecipe {

/// Has the file core service list the core's device, with the listener's filter and order.
class FileListingOperation final : public AsyncOperation {
public:
    FileListingOperation(IRecipeListener& listener, WeakServiceRef<IRecipeCore> const& core,
                         WeakServiceRef<IFileCoreService> const& fileCore);

    /// After a completion, until `release`.
    std::vector<IStorageItem*> const& items() const { return items_; }
    /// After any end. Up to then the service is held, since the items are its own.
    void release() { lister_ = nullptr; }

private:
    void onStart(IAsyncResult& result) override;

    IRecipeListener& listener_;
    WeakServiceRef<IRecipeCore> const& core_;
    WeakServiceRef<IFileCoreService> const& fileCore_;

    Pelon::Pointer<IFileCoreService> lister_;

    // The service's, while a listing runs.
    std::vector<IStorageItem*> items_;
    Filesystem::Device device_;
    std::string filter_;
    IFileCoreService::Request request_{};
};

/// Settles, in idle time, each recipe of the core's device that a cut left only as its whole draft, so
/// that a listing after it shows that recipe under its own name. Where the listing would refuse, it
/// touches no file and leaves the word to the listing.
class DraftSettling final : public AsyncOperation, private IFunction {
public:
    DraftSettling(IRecipeListener& listener, WeakServiceRef<IRecipeCore> const& core,
                  WeakServiceRef<IFileCoreService> const& fileCore)
        : listener_(listener), core_(core), fileCore_(fileCore)
    {
    }

private:
    void onStart(IAsyncResult& result) override;
    Status execute() override;

    IRecipeListener& listener_;
    WeakServiceRef<IRecipeCore> const& core_;
    WeakServiceRef<IFileCoreService> const& fileCore_;
    Filesystem::Device device_; ///< Set before the idle-time work, and only read there.
};

/// Hands a new listing to the listener. `work` ends with the listing, and fails as it does.
class RefreshOperation final : public RelayAsyncOperation {
public:
    RefreshOperation(AsyncOperation& work, FileListingOperation& listing, IRecipeListener& listener)
        : RelayAsyncOperation(work), listing_(listing), listener_(listener)
    {
    }

private:
    void onCompleted() override;
    void onFailure(Status status) override;
    void onAborted() override;

    FileListingOperation& listing_;
    IRecipeListener& listener_;
};

} // namespace kora::KrRecipe
