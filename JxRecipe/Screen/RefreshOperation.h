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

/// Hands a new listing to the listener.
class RefreshOperation final : public RelayAsyncOperation {
public:
    RefreshOperation(FileListingOperation& listing, IRecipeListener& listener)
        : RelayAsyncOperation(listing), listing_(listing), listener_(listener)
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
