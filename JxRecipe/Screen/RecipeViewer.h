#pragma once

#include "JxRecipe/Core/IRecipeViewer.h"
#include "JxRecipe/Screen/RefreshOperation.h"
#include "Platform/Model/ServiceBase.h"

namespace kora::KrRecipe {

/// A screen's way to the recipe core and the recipe files of its link.
///
/// The screen's context makes the requests and calls `cyclic`: one request at a time, with one preview
/// beside it. Each copies its names. One that answers 0 always ends its result, and the screen keeps
/// the viewer until it has. File work runs in idle time.
class RecipeViewer final : public ServiceBase<IRecipeViewer>, private IServiceCallback {
public:
    /// How `existsAsync` fails when the file is there. Any other failure tells nothing of the file.
    static constexpr Status FILE_EXISTS{0xC090089FU};

    /// Previews fill `header`.
    RecipeViewer(IRecipeListener& listener, HeaderInfo& header);

    // A null name answers `INVALID_FILE_NAME`. A name that could leave the device fails the request
    // before any file call: with `INVALID_FILE_NAME`, or `RENAMING_FAILED` for either name of a rename.
    Status refreshAsync(IAsyncResult& result);
    Status loadAsync(IAsyncResult& result, char const* name) { return request_(read_, result, name); }
    Status saveAsync(IAsyncResult& result, char const* name) { return request_(write_, result, name); }
    Status existsAsync(IAsyncResult& result, char const* name) { return request_(exists_, result, name); }
    Status previewAsync(IAsyncResult& result, char const* name);
    // These refresh the list afterwards. A signature file goes wherever its recipe goes.
    Status createAsync(IAsyncResult& result, char const* name) { return request_(create_, result, name); }
    Status deleteAsync(IAsyncResult& result, char const* name) { return request_(delete_, result, name); }
    Status renameAsync(IAsyncResult& result, char const* name, char const* newName);

    bool isReady() const { return bool(core_.lock()); }
    Status requestUpdate();
    void cyclic();
    /// Aborts the result of a save, which a parameter block may hold for any time. The save goes on.
    void detachSave();

    void onRegistration(IRegistry* node) override;
    void onUnregistration(IRegistry* node) override;
    void fileDeviceChanged(IRecipeCore const& core) override;
    void loadedFileChanged(IRecipeCore const& core) override;

private:
    void onService(VN::IAbstractService* service) override;

    Status request_(AsyncOperation& operation, IAsyncResult& result, char const* name);
    /// Answers what `action(IRecipeCore&)` answers, or `MISSING_RECIPE`.
    template <class Action>
    Status withCore_(Action action) const;

    Status performExists_(IRecipeCore& core) const;
    Status performRemove_(IRecipeCore& core) const;
    Status performRename_(IRecipeCore& core) const;

    IRecipeListener& listener_;
    WeakServiceRef<IRecipeCore> core_;
    WeakServiceRef<IFileCoreService> fileCore_;

    Filesystem::Path name_;
    Filesystem::Path newName_;
    std::string previewName_;
    IAsyncResult const* saveResult_ = nullptr; ///< Of the save requested last.

    DelegateAsyncOperation write_;
    DelegateAsyncOperation read_;
    DelegateAsyncOperation preview_;
    IdleTimeProcess exists_;
    IdleTimeProcess removeFile_;
    IdleTimeProcess renameFile_;
    FileListingOperation listing_{listener_, core_, fileCore_};
    DraftSettling settling_{listener_, core_, fileCore_};
    AsyncSequence settledListing_{&settling_, &listing_};
    RefreshOperation refresh_{settledListing_, listing_, listener_};
    AsyncSequence create_{&write_, &refresh_};
    AsyncSequence delete_{&removeFile_, &refresh_};
    AsyncSequence rename_{&renameFile_, &refresh_};
};

} // namespace kora::KrRecipe
