/*
 * Connects a recipe screen's connection structure to a `RecipeViewer`. Each cycle reads the
 * connection anew, turns its buttons into asynchronous requests to the viewer, serves the
 * confirmation dialogs, lets the viewer work, and then brings the list, the preview and the header
 * up to date. The outcome of a request returns through its command, which sets the connection's
 * `Status`. A change of the recipes seen by another task crosses over in one atomic flag. The
 * shutdown is refused until no command, existence check or preview is running.
 */
#include "JxBase/CString.h"
#include "JxCmp/Component/BlockDriver.h"
#include "JxCmp/Library/KrLibrary.h"
#include "JxCmp/Screen/ScreenComponent.h"
#include "JxRecipe/Screen/PreviewQueue.h"
#include "JxRecipe/StatusWords.h"
#include "KrRecipe/Faceplates.h"
#include "KrRecipe/HeaderFields.h"
#include "KrRecipe/Screen/MessageBoxes.h"
#include "KrRecipe/Screen/RecipeList.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <utility>

namespace kora::KrRecipe {
namespace {

/// Shows a missing recipe block as no error: as the wait for one, while the viewer has no recipe core.
class ErrorFilter final : public IStatusReceiver {
public:
    /// `viewer` is null until the screen has made its viewer.
    ErrorFilter(IStatusReceiver& receiver, RecipeViewer* const& viewer) : receiver_(receiver), viewer_(viewer)
    {
    }

    void setStatus(Status status) override
    {
        // The replacement is passed on, not swallowed: with a ready viewer the receiver gets an
        // empty status, with a null or unready one `WAITING_FOR_RECIPE_BLOCK`. Other statuses go
        // through unchanged.
        if (status == MISSING_RECIPE)
            status = viewer_ && viewer_->isReady() ? Status{} : WAITING_FOR_RECIPE_BLOCK;
        receiver_.setStatus(status);
    }
    void clearStatus() override { receiver_.clearStatus(); }

private:
    IStatusReceiver& receiver_;
    // A reference to the pointer, because the filter is built while the pointer is still null. A
    // copy would stay null after `onCreated` has set the viewer.
    RecipeViewer* const& viewer_;
};

/// Serves a recipe screen through the viewer, which its node owns.
///
/// The file block's task may call `recipesChanged` at any time. Other contexts reach the adapter only
/// through the results of its commands and previews, and the shutdown waits for those.
class KrRecipeUIAdapter final : public ScreenComponent<KrRecipeUIInstance>, private IRecipeListener {
public:
    // A `MessageBox` hides the layer only after it has shown it, so the layer has to start hidden.
    KrRecipeUIAdapter() { messageLayer_.hide(); }

private:
    using Connection = KrRecipeUIConnectType;

    /// A request to the viewer, shown in the connection's `Status`.
    class AsyncDelegateUICommand final : public AsyncUICommand {
    public:
        using Request = Status (KrRecipeUIAdapter::*)(IAsyncResult&);

        AsyncDelegateUICommand(KrRecipeUIAdapter& screen, IStatusReceiver& receiver, Request request,
                               KrRecipeUIStatusEnum busy)
            : AsyncUICommand(receiver, screen.group_), screen_(screen), request_(request), busy_(busy)
        {
        }

    private:
        Status execute(IAsyncResult& result) override
        {
            // A refused request leaves `Status` as it was; the busy value appears only once the
            // viewer has accepted.
            Status const status = (screen_.*request_)(result);
            if (!status.isNegative())
                screen_.connection_->Status = busy_;
            return status;
        }

        void completed(Status status) override
        {
            // A missing recipe block ends in idle, not in error, for every command of this class,
            // whether or not it reports through the filter.
            bool const failed = status.isNegative() && status != MISSING_RECIPE;
            screen_.connection_->Status = failed ? krRECIPE_UI_STATUS_ERROR : krRECIPE_UI_STATUS_IDLE;
        }

        KrRecipeUIAdapter& screen_;
        Request const request_;
        KrRecipeUIStatusEnum const busy_;
    };

    char const* componentName() const override { return "KrRecipeUI"; }
    WebHandler webHandler() const override { return webServiceFBKrRecipeUI; }

    Status onCreated() override
    {
        auto viewer = std::make_unique<RecipeViewer>(static_cast<IRecipeListener&>(*this), header_);
        // Taken before the move, which hands the viewer to the node and leaves the local pointer
        // null.
        viewer_ = viewer.get();
        if (addService(registry(), std::move(viewer), KrLibrary::getHandle()).isNegative())
            return ACTIVATION_FAILED;

        KrRecipeUISetupType& setup = block().UISetup;
        // Made only now, since the queue needs the viewer and the program's setup.
        previews_.emplace(*viewer_, setup.AutoLoadHeader);
        list_.setUp(setup);

        KrRecipeUISetupConfirmType const asks = setup.Confirmation;
        load_.askConfirmation(asks.RecipeLoad ? &loadBox_ : nullptr);
        save_.askConfirmation(asks.RecipeSave ? &saveBox_ : nullptr);
        create_.askConfirmation(asks.RecipeCreate ? &createConfirmation_ : nullptr);
        // The overwrite question follows the setting for saving. With `RecipeCreate` and
        // `RecipeSave` both set, creating a file that exists asks whether to save over it; with
        // `RecipeCreate` alone, the plain create question comes without a check.
        createConfirmation_.checkExistence(asks.RecipeSave);
        delete_.askConfirmation(asks.RecipeDelete ? &deleteBox_ : nullptr);
        rename_.askConfirmation(asks.RecipeRename ? &renameBox_ : nullptr);
        return {};
    }

    bool onBeforeActive(bool /*disabled*/) override
    {
        bool const ready = viewer_->isReady();
        showReadiness_(ready);
        return ready;
    }

    void run() override
    {
        // Without a connection the whole cycle is skipped, the viewer's `cyclic` included. The
        // steps below therefore use `connection_` without testing it.
        connection_ = checkConnection(MISSING_UI_CONNECT);
        if (!connection_)
            return;
        // Reports only a change, as a report in each cycle would overwrite the status of a failed
        // command. `viewerReady_` starts false, so the first cycle with a ready viewer reports
        // once.
        if (bool const ready = viewer_->isReady(); std::exchange(viewerReady_, ready) != ready)
            showReadiness_(ready);

        // Commands go first, so that a box one of them asks for is put up in the same cycle. An
        // answer given there waits for the commands of the next cycle.
        updateCommands_();
        updateDialogs_();
        if (errorReset_(block().ErrorReset)) {
            clearStatus();
            connection_->Status = krRECIPE_UI_STATUS_IDLE;
        }
        // Comes before the list, so that a listing handed over during this call reaches the page
        // in the same cycle.
        viewer_->cyclic();
        updateListAndPreview_();
    }

    bool onBeforeShutdown() override
    {
        // Read again, as the pointer from the last cycle may be out of date. It may be null here,
        // hence the test before the clearing.
        connection_ = block().UIConnect;
        viewer_->detachSave();
        viewer_->cyclic();
        // The results of this work live in this object, which must not go before they have ended.
        // Answering false asks for another attempt, and each attempt runs the viewer once more.
        auto const commands = {&load_, &save_, &create_, &refresh_, &remoteRefresh_, &delete_, &rename_};
        if (std::any_of(commands.begin(), commands.end(), std::mem_fn(&AsyncUICommand::isRunning)) ||
            createConfirmation_.isChecking() || previews_->isRunning())
            return false;

        if (connection_) {
            RecipeList::clear(connection_->Recipe.List);
            connection_->Recipe.Header = {};
        }
        return true;
    }

    void showReadiness_(bool ready) { setStatus(ready ? Status{} : WAITING_FOR_RECIPE_BLOCK); }

    void updateCommands_()
    {
        // Reading and resetting in one step loses no notice: one that arrives later stays for the
        // next cycle, and several before it merge into one refresh. `remoteRefreshWanted_` then
        // stands in for a button.
        if (recipesChanged_.exchange(false))
            remoteRefreshWanted_ = true;
        KrRecipeUIRecipeType& buttons = connection_->Recipe;
        load_.update(buttons.Load);
        save_.update(buttons.Save);
        create_.update(connection_->New.Create);
        refresh_.update(buttons.Refresh);
        remoteRefresh_.update(remoteRefreshWanted_);
        delete_.update(buttons.Delete);
        rename_.update(buttons.Rename);
        notify_.update(buttons.UpdateNotification);
    }

    void updateDialogs_()
    {
        for (MessageBox* box : {&loadBox_, &saveBox_, &createBox_, &deleteBox_, &renameBox_})
            box->update(connection_->MessageBox);
        // Follows the loop, so a question chosen here is put up by its box in the next cycle.
        createConfirmation_.update(*viewer_, fieldText(connection_->New.FileName));
        // Read last, to include what the boxes have shown or hidden in this cycle.
        connection_->MessageBox.LayerStatus = messageLayer_.status();
        connection_->DefaultLayerStatus = defaultLayer_.status();
    }

    void updateListAndPreview_()
    {
        if (list_.update(connection_->Recipe.List))
            previewedLine_.reset();
        if (std::uint16_t const line = connection_->Recipe.List.SelectedIndex;
            std::exchange(previewedLine_, line) != line)
            previews_->preview(list_.nameAt(line));
        previews_->update();
        // The order of the two tests matters: while a preview runs, `headersShown_` keeps its old
        // value, so a header read meanwhile is still copied afterwards.
        if (!previews_->isRunning() && std::exchange(headersShown_, header_.readCount) != header_.readCount)
            copyHeader(connection_->Recipe.Header, header_);
    }

    // The requests.

    char const* selectedName_() const { return list_.nameAt(connection_->Recipe.List.SelectedIndex); }

    // The name is null when the selected line has no file; these requests pass it on untested.
    Status startLoad_(IAsyncResult& result) { return viewer_->loadAsync(result, selectedName_()); }
    Status startSave_(IAsyncResult& result) { return viewer_->saveAsync(result, selectedName_()); }
    Status startDelete_(IAsyncResult& result) { return viewer_->deleteAsync(result, selectedName_()); }

    Status startCreate_(IAsyncResult& result)
    {
        // The temporary string lives until `createAsync` returns, and no longer.
        return viewer_->createAsync(result, fieldText(connection_->New.FileName).str().c_str());
    }

    Status startRename_(IAsyncResult& result)
    {
        return viewer_->renameAsync(result, selectedName_(),
                                    fieldText(connection_->Recipe.NewFileName).str().c_str());
    }

    Status startRefresh_(IAsyncResult& result)
    {
        // The order is checked before anything starts, so an unknown value never reaches
        // `refreshAsync` from here.
        return sortOrder() ? viewer_->refreshAsync(result) : INVALID_SORT_ORDER;
    }

    // For the viewer.

    Status listRecipes(std::vector<IStorageItem*> const& listing) override
    {
        list_.replace(listing);
        return {};
    }

    std::optional<IFileCoreService::Sort> sortOrder() override
    {
        // Null until the first cycle, and whenever the program has taken the connection away.
        if (!connection_)
            return std::nullopt;
        switch (connection_->Recipe.SortOrder) {
        case krRECIPE_UI_SORT_ASCENDING: return IFileCoreService::Sort::NameAscending;
        case krRECIPE_UI_SORT_DESCENDING: return IFileCoreService::Sort::NameDescending;
        case krRECIPE_UI_SORT_DATE_ASCENDING: return IFileCoreService::Sort::DateAscending;
        case krRECIPE_UI_SORT_DATE_DESCENDING: return IFileCoreService::Sort::DateDescending;
        }
        // The program can store any number in `SortOrder`, so values outside the enumeration end
        // here.
        return std::nullopt;
    }

    llvm::StringRef fileFilter() override { return connection_ ? fieldText(connection_->Recipe.Filter) : ""; }
    // Runs in the file block's task, so it touches nothing but the atomic flag; `updateCommands_`
    // does the rest.
    void recipesChanged() override { recipesChanged_ = true; }
    void recipeLoaded(char const* /*name*/) override {}

    RecipeViewer* viewer_ = nullptr;
    Connection* connection_ = nullptr; ///< Read once for each call: a program may take it away.
    bool viewerReady_ = false;
    RisingEdge errorReset_;

    RecipeList list_;
    std::atomic<bool> recipesChanged_ = false;
    KrBool remoteRefreshWanted_ = false;

    HeaderInfo header_;
    std::optional<PreviewQueue> previews_;
    std::optional<std::uint16_t> previewedLine_;
    std::uint32_t headersShown_ = 0;

    Layer defaultLayer_;
    Layer messageLayer_{&defaultLayer_};
    MessageBox loadBox_{messageLayer_, krRECIPE_UI_MSG_CONFIRM_LOAD};
    MessageBox saveBox_{messageLayer_, krRECIPE_UI_MSG_CONFIRM_SAVE};
    MessageBox createBox_{messageLayer_, krRECIPE_UI_MSG_CONFIRM_CREATE};
    MessageBox deleteBox_{messageLayer_, krRECIPE_UI_MSG_CONFIRM_DELETE};
    MessageBox renameBox_{messageLayer_, krRECIPE_UI_MSG_CONFIRM_RENAME};
    // Borrows `saveBox_`, which the save command uses as well.
    SaveConfirmationMessageBox createConfirmation_{saveBox_, createBox_};

    using Self = KrRecipeUIAdapter;
    // Stands before the commands, which are built with it; members are constructed in the order of
    // their declaration.
    AnyGroup group_;
    ErrorFilter filter_{*this, viewer_};
    // Load, save and create report through the filter. The commands after them report straight to
    // the screen, so there a `MISSING_RECIPE` arrives unaltered.
    AsyncDelegateUICommand load_{*this, filter_, &Self::startLoad_, krRECIPE_UI_STATUS_LOAD};
    AsyncDelegateUICommand save_{*this, filter_, &Self::startSave_, krRECIPE_UI_STATUS_SAVE};
    AsyncDelegateUICommand create_{*this, filter_, &Self::startCreate_, krRECIPE_UI_STATUS_CREATE};
    AsyncDelegateUICommand refresh_{*this, *this, &Self::startRefresh_, krRECIPE_UI_STATUS_REFRESH};
    AsyncDelegateUICommand remoteRefresh_{*this, *this, &Self::startRefresh_, krRECIPE_UI_STATUS_REFRESH};
    AsyncDelegateUICommand delete_{*this, *this, &Self::startDelete_, krRECIPE_UI_STATUS_DELETE};
    AsyncDelegateUICommand rename_{*this, *this, &Self::startRename_, krRECIPE_UI_STATUS_RENAME};
    DelegateUICommand notify_{*this, group_, [this] { return viewer_->requestUpdate(); }};
};

} // namespace
} // namespace kora::KrRecipe

void KrRecipeUI(KrRecipeUIInstance* instance)
{
    kora::runComponent<kora::KrRecipe::KrRecipeUIAdapter>(instance);
}
