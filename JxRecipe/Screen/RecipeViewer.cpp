/*
 * Turns a screen's requests into asynchronous operations on the recipe core and on the files of
 * its device. A request copies its names into members and starts an operation, which reads them
 * when it runs. `cyclic` moves on the refresh and the sequences that end with one. The core is
 * only held weakly and locked for the length of a call, so a request whose core has gone ends with
 * `MISSING_RECIPE`. In the other direction, the callbacks pass on to the listener what this core,
 * and no other, has changed.
 */
#include "JxRecipe/Screen/RecipeViewer.h"

#include "JxCmp/Log/Log.h"
#include "JxRecipe/StatusWords.h"
#include "JxRecipe/Storage/SignatureFile.h"

#include <functional>

namespace kora::KrRecipe {
namespace {

using Filesystem::Device;
using Filesystem::Path;

constexpr std::size_t LOADED_NAME_SIZE = 255;

// `mix` gets the core's extension, while `mix.old` stays as it is.
Path withExtension(Path const& path, IRecipeCore const& core)
{
    return path.hasExtension() ? path : path.appendExtension(core.extension());
}

/// Finishes or undoes what an interrupted save of the recipe left, and of its signature.
Status settle(Device const& device, Path const& recipe)
{
    Status const status = Storage::Replacement::settle(device, recipe);
    // A failure with the recipe ends the work here, so the caller gets the first failure and the
    // signature stays untouched.
    return status.isNegative()
               ? status
               : Storage::Replacement::settle(device, recipe.appendExtension(SIGNATURE_EXTENSION));
}

// An interrupted save may have left the recipe only as a draft, which a plain lookup under its own
// name would miss.
Status settledLookUp(Device const& device, Path const& recipe)
{
    Status const status = Storage::Replacement::settle(device, recipe);
    return status.isNegative() ? status : lookUp(device, recipe);
}

/// A recipe whose name leaves no room for the extension has no signature.
Status lookUpSignature(Device const& device, Path const& recipe)
{
    Path const signature = recipe.appendExtension(SIGNATURE_EXTENSION);
    return signature.fitsDevice() ? lookUp(device, signature) : Filesystem::NO_SUCH_FILE;
}

// A signature that is not there counts as removed, so an unsigned recipe can be deleted or renamed
// without a failure.
Status removeSignature(Device const& device, Path const& recipe)
{
    Path const signature = recipe.appendExtension(SIGNATURE_EXTENSION);
    Status const status = signature.fitsDevice() ? remove(device, signature) : Filesystem::NO_SUCH_FILE;
    return status == Filesystem::NO_SUCH_FILE ? Status{} : status;
}

/// Renames both files or neither.
Status renameWithSignature(Device const& device, Path const& from, Path const& to)
{
    Path const signature = from.appendExtension(SIGNATURE_EXTENSION);
    // Only a definite `NO_SUCH_FILE` lets the recipe move alone. After any other answer the
    // signature's rename is tried too, and its failure takes the recipe back to its old name.
    Status const found = lookUpSignature(device, from);
    if (Status const status = rename(device, from, to);
        status.isNegative() || found == Filesystem::NO_SUCH_FILE)
        return status;

    // The new name was free, so a signature under it belongs to no recipe.
    Status status = removeSignature(device, to);
    if (!status.isNegative())
        status = rename(device, signature, to.appendExtension(SIGNATURE_EXTENSION));
    // `removeSignature` never answers this, so it comes from the rename: the signature has gone
    // since the lookup, and the recipe is complete without it.
    if (status == Filesystem::NO_SUCH_FILE)
        return {};
    if (status.isNegative())
        rename(device, to, from);
    return status;
}

} // namespace

// The locked pointer lives until `action` returns, which keeps the core alive during the call but
// not during work that the call only starts.
template <class Action>
Status RecipeViewer::withCore_(Action action) const
{
    auto const core = core_.lock();
    return core ? action(*core) : MISSING_RECIPE;
}

// The delegates read the name members when they run, not when they are made. The write also notes
// its result, by which `detachSave` later tells the core which save to let go.
RecipeViewer::RecipeViewer(IRecipeListener& listener, HeaderInfo& header)
    : ServiceBase(NAME), listener_(listener), write_([this](IAsyncResult& result) {
          saveResult_ = &result;
          return withCore_([&](IRecipeCore& core) { return core.writeAsync(&result, name_.c_str()); });
      }),
      read_([this](IAsyncResult& result) {
          return withCore_(
              [&](IRecipeCore& core) { return core.readAsync(&result, name_.c_str(), ReadScope::All); });
      }),
      preview_([this, &header](IAsyncResult& result) {
          return withCore_(
              [&](IRecipeCore& core) { return core.previewAsync(&result, previewName_.c_str(), header); });
      }),
      exists_([this] { return withCore_(std::bind_front(&RecipeViewer::performExists_, this)); }),
      removeFile_([this] { return withCore_(std::bind_front(&RecipeViewer::performRemove_, this)); }),
      renameFile_([this] { return withCore_(std::bind_front(&RecipeViewer::performRename_, this)); })
{
}

Status RecipeViewer::refreshAsync(IAsyncResult& result)
{
    refresh_.start(result);
    return {};
}

Status RecipeViewer::previewAsync(IAsyncResult& result, char const* name)
{
    if (!name)
        return INVALID_FILE_NAME;
    // A name of its own lets a preview run beside a request that still uses `name_`.
    previewName_ = name;
    preview_.start(result);
    return {};
}

Status RecipeViewer::renameAsync(IAsyncResult& result, char const* name, char const* newName)
{
    if (!newName)
        return INVALID_FILE_NAME;
    newName_ = Path(newName);
    return request_(rename_, result, name);
}

// Answering 0 only means that the operation was started; its outcome comes through `result`. The
// requests share `name_`, so a second one before the first has ended would change the file under
// it.
Status RecipeViewer::request_(AsyncOperation& operation, IAsyncResult& result, char const* name)
{
    if (!name)
        return INVALID_FILE_NAME;
    name_ = Path(name);
    operation.start(result);
    return {};
}

Status RecipeViewer::requestUpdate()
{
    return withCore_([](IRecipeCore& core) { return core.requestUpdate(); });
}

// Loads, saves, existence checks and previews are single operations and are not updated here.
void RecipeViewer::cyclic()
{
    refresh_.update();
    create_.update();
    delete_.update();
    rename_.update();
}

// Does nothing without a core or before the first save.
void RecipeViewer::detachSave()
{
    if (auto const core = core_.lock(); core && saveResult_)
        core->detach(*saveResult_);
}

void RecipeViewer::onRegistration(IRegistry* node)
{
    ServiceBase::onRegistration(node);
    node->registerCallback(this);
}

// Undoes `onRegistration` in reverse order, since the callback is taken back through `registry()`
// before the base class leaves the node.
void RecipeViewer::onUnregistration(IRegistry* node)
{
    registry()->unregisterCallback(this);
    ServiceBase::onUnregistration(node);
}

/// The node, a child of the link's, also tells of the services of the link's ancestors and of the root;
/// of the recipe cores among them, only the one in the link's node is the viewer's.
void RecipeViewer::onService(VN::IAbstractService* service)
{
    // Whatever is no recipe core, null included, goes on to `fileCore_`.
    if (!service || !service->hasInterface(IRecipeCore::id_)) {
        fileCore_.offer(service);
        return;
    }
    Pelon::Pointer<IRegistry> const link = registry()->getParent();
    if (link && link->findService(IRecipeCore::NAME, IRegistry::Search::ThisNode).get() == service)
        core_.assign(service);
}

void RecipeViewer::fileDeviceChanged(IRecipeCore const& core)
{
    if (core_.lock().get() == &core)
        listener_.recipesChanged();
}

void RecipeViewer::loadedFileChanged(IRecipeCore const& from)
{
    if (auto const core = core_.lock(); core.get() == &from) {
        char name[LOADED_NAME_SIZE];
        core->info().getLastLoadedRecipe(name, sizeof name);
        listener_.recipeLoaded(name);
    }
}

// For `mix`, the file `mix` is looked up first, then `mix` with the core's extension; for
// `mix.old`, only that name. A file that is found ends the request with the failure `FILE_EXISTS`,
// so success means that the name is free.
Status RecipeViewer::performExists_(IRecipeCore& core) const
{
    if (!name_.staysOnDevice())
        return INVALID_FILE_NAME;
    // A save may take the exact name or add the extension, so either file counts.
    Device const device = core.fileDevice();
    Path path = name_;
    Status found = settledLookUp(device, path);
    if (found == Filesystem::NO_SUCH_FILE && !name_.hasExtension()) {
        path = withExtension(name_, core);
        found = settledLookUp(device, path);
    }
    if (found.isZero())
        return FILE_EXISTS;
    if (found == Filesystem::NO_SUCH_FILE)
        return {};
    // A save could not tell either whether it would replace a file.
    Log::event(found, SAVE_FAILED, registry()).addText(path.c_str()).addText(device.c_str()).send();
    return SAVE_FAILED;
}

Status RecipeViewer::performRemove_(IRecipeCore& core) const
{
    if (!name_.staysOnDevice())
        return INVALID_FILE_NAME;
    Device const device = core.fileDevice();
    // Without this, a draft left beside the recipe could bring it back, as the refresh after the
    // deletion settles drafts.
    Status status = settle(device, name_);
    if (!status.isNegative())
        status = Filesystem::remove(device, name_);
    if (!status.isNegative()) {
        // The recipe is gone at this point, so the core is told even if removing the signature
        // then fails and the request ends with `DELETING_FAILED`.
        core.notifyDelete(name_.c_str(), device.c_str());
        status = removeSignature(device, name_);
    }
    if (!status.isNegative())
        return {};
    Log::event(status, DELETING_FAILED, registry()).addText(name_.c_str()).addText(device.c_str()).send();
    return DELETING_FAILED;
}

Status RecipeViewer::performRename_(IRecipeCore& core) const
{
    // An empty new name has to be caught before `withExtension` could make a bare extension of it.
    if (newName_.isEmpty() || !newName_.staysOnDevice() || !name_.staysOnDevice())
        return RENAMING_FAILED;
    Device const device = core.fileDevice();
    Path const newName = withExtension(newName_, core);
    // Checked on the full name, since that is the one the file gets. A recipe under a draft's name
    // would be taken for the remains of a save.
    if (Storage::Replacement::isDraftName(newName.c_str()))
        return RENAMING_FAILED;
    Status status = settle(device, name_);
    // The new name is settled as well, so that remains of a save under it are not taken later for
    // the renamed recipe's.
    if (!status.isNegative())
        status = settle(device, newName);
    if (!status.isNegative())
        status = renameWithSignature(device, name_, newName);
    if (status.isNegative()) {
        Log::event(status, RENAMING_FAILED, registry())
            .addText(name_.c_str())
            .addText(newName.c_str())
            .send();
        return RENAMING_FAILED;
    }
    core.notifyRename(name_.c_str(), newName.c_str(), device.c_str());
    return {};
}

} // namespace kora::KrRecipe
