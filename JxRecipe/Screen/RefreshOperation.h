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

    /// After a completion, until the next start.
    std::vector<IStorageItem*> const& items() const { return items_; }

private:
    void onStart(IAsyncResult& result) override;

    IRecipeListener& listener_;
    WeakServiceRef<IRecipeCore> const& core_;
    WeakServiceRef<IFileCoreService> const& fileCore_;

    // The service's, while a listing runs.
    std::vector<IStorageItem*> items_;
    Filesystem::Device device_;
    std::string filter_;
    IFileCoreService::Request request_{};
};

/// Hands a new listing to the listener.
class RefreshOperation final : public RelayAsyncOperation {
public:
    static constexpr Status LISTING_NOT_DELIVERED{0xC09008B5U};

    RefreshOperation(FileListingOperation& listing, IRecipeListener& listener)
        : RelayAsyncOperation(listing), listing_(listing), listener_(listener)
    {
    }

private:
    void onCompleted() override;
    void onFailure(Status status) override;

    FileListingOperation const& listing_;
    IRecipeListener& listener_;
};

} // namespace kora::KrRecipe
