/*
 * Runs at most one load or save at a time for its node: `start_` installs the process and each
 * `cyclic` moves it on by a step. A finished process is taken out under the mutex, and viewers
 * hear of a load after the mutex is released. Automatic saves go through the same `writeAsync` as
 * requested ones, with a result that the core owns. Previews run in idle time and do not occupy
 * `process_`. Once `closing_` is set, new loads and saves are refused and the running one is wound
 * down.
 */
#include "JxRecipe/Core/RecipeCore.h"

#include "JxCmp/Log/Log.h"
#include "JxRecipe/Core/IRecipeViewer.h"
#include "JxRecipe/StatusWords.h"
#include "JxRecipe/Storage/PreviewProcess.h"
#include "JxRecipe/Storage/ReadProcess.h"
#include "JxRecipe/Storage/WriteProcess.h"
#include "Platform/Services/IUserLoginService.h"

namespace kora::KrRecipe {

RecipeCore::RecipeCore(RecipeFormat const& format, IRegistry& node, IRecipeInfo& info)
    : ServiceBase(NAME), info_(info), environment_{format, *this, alarms_, &node, node.getParent()}
{
}

void RecipeCore::onRegistration(IRegistry* node)
{
    ServiceBase::onRegistration(node);
    alarms_.system.attachTo(node);

    auto const configuration = RecipeConfiguration::read(*node, environment_.format.section);
    if (configuration.autosave)
        startAutosave(configuration.autosaveInterval, configuration.startImmediately);
    auditing_ = configuration.auditing;

    // Comes last, so that `auditing_` is settled before a sink can arrive through `onService`.
    node->registerCallback(this);
}

void RecipeCore::onUnregistration(IRegistry* node)
{
    node->unregisterCallback(this);
    ServiceBase::onUnregistration(node);
}

Filesystem::Device RecipeCore::fileDevice() const
{
    std::lock_guard const lock(mutex_);
    return device_;
}

void RecipeCore::setFileDevice(llvm::StringRef name)
{
    {
        std::lock_guard const lock(mutex_);
        device_ = Filesystem::Device(name);
    }
    forEachService<IRecipeViewer>(*environment_.node,
                                  [this](IRecipeViewer& viewer) { viewer.fileDeviceChanged(*this); });
}

template <class Process, class... Arguments>
Status RecipeCore::start_(IAsyncResult* result, char const* name, Arguments... arguments)
{
    if (!result)
        return ARGUMENT_MISSING;
    // The block's name may change at any moment, so what is checked is the copy that the process takes.
    Filesystem::Path path(name ? name : "");
    // A draft's name belongs to the save that uses it.
    if (path.isEmpty() || !path.staysOnDevice() || Storage::Replacement::isDraftName(name))
        return INVALID_FILE_NAME;

    std::lock_guard const lock(mutex_);
    if (closing_)
        return MISSING_RECIPE;
    if (device_.isEmpty())
        return INVALID_FILE_DEVICE;
    // With a process running, the short circuit leaves `started` uncalled, so a refused caller's
    // result stays as it was.
    if (process_ || !result->started())
        return COMMAND_IN_PROGRESS;

    // Starting an automatic save does not reset the file size; only requested work does.
    if (result != &autosaveResult_)
        info_.setFileSize(0);
    process_ =
        std::make_unique<Process>(environment_, *result, RecipeFile{device_, std::move(path)}, arguments...);
    return {};
}

Status RecipeCore::writeAsync(IAsyncResult* result, char const* name)
{
    return start_<WriteProcess>(result, name);
}

Status RecipeCore::readAsync(IAsyncResult* result, char const* name, ReadScope::Enum scope)
{
    return start_<ReadProcess>(result, name, scope);
}

// Without a running process there is nothing to let go of. The mutex keeps the call from falling
// into the middle of a step.
void RecipeCore::detach(IAsyncResult const& result)
{
    std::lock_guard const lock(mutex_);
    if (process_)
        process_->detach(result);
}

// Needs no free `process_`, so a preview can start during a load or save. The call itself returns
// success; a refusal to run it is told through `result`.
Status RecipeCore::previewAsync(IAsyncResult* result, char const* name, HeaderInfo& header)
{
    auto process = std::make_unique<PreviewProcess>(environment_.format, *environment_.node,
                                                    RecipeFile{fileDevice(), Filesystem::Path(name)}, header);
    if (result)
        result->started();
    if (Status const status = runInIdleTime(std::move(process), result); status.isNegative() && result)
        result->failed(status);
    return {};
}

Status RecipeCore::requestUpdate()
{
    // One copy serves all providers, so they hear the same category even if the block changes it
    // meanwhile.
    std::string const category = info_.getCategory();
    environment_.forEachProvider(
        [&](IParameterProvider& provider) { provider.notifyUpdate({.category = category}); });
    return {};
}

void RecipeCore::confirmSave(IParameterProvider const& holder)
{
    std::lock_guard const lock(mutex_);
    if (process_)
        process_->confirmSave(holder);
}

void RecipeCore::cyclic(char const* fileName)
{
    // The step comes first: a process that ends in this cycle frees its place for an automatic
    // save that is due now. A save started here gets its first step in the next cycle.
    stepProcess_();
    checkAutosave_(fileName);
}

bool RecipeCore::shutDown()
{
    {
        // Set under the mutex that `start_` holds for its check, so a process is either installed
        // before this and wound down, or refused.
        std::lock_guard const lock(mutex_);
        closing_ = true;
    }
    return !stepProcess_();
}

/// Answers whether a process is still running.
bool RecipeCore::stepProcess_()
{
    // Declared outside the lock's scope, so that the process is destroyed only after the mutex is
    // released and the viewers have been told.
    std::unique_ptr<StorageProcess> finished;
    {
        std::lock_guard const lock(mutex_);
        if (!process_)
            return false;
        if (closing_ ? process_->windDown() : process_->executeCyclic())
            return true;
        // Empties `process_` before the viewers are called, so one that asks for new work does not
        // meet the old process.
        finished = std::move(process_);
    }
    if (finished->isLoad())
        forEachService<IRecipeViewer>(*environment_.node,
                                      [this](IRecipeViewer& viewer) { viewer.loadedFileChanged(*this); });
    return false;
}

void RecipeCore::startAutosave(std::uint32_t seconds, bool startImmediately)
{
    std::lock_guard const lock(mutex_);
    // Replaces an autosave that is already set, so its interval starts over.
    autosave_.emplace(seconds, startImmediately);
}

void RecipeCore::stopAutosave()
{
    std::lock_guard const lock(mutex_);
    // Ends only the schedule; a save already under way runs on.
    autosave_.reset();
}

void RecipeCore::checkAutosave_(char const* fileName)
{
    std::lock_guard const lock(mutex_);
    // Read before the reset, because the check below must still see a failure. The reset readies
    // the result for the next launch.
    AsyncState const state = autosaveResult_.state();
    if (hasEnded(state))
        autosaveResult_.reset();
    if (state == AsyncState::Failed || !autosave_ || !autosave_->isDue())
        return;
    // Nothing to save, or nowhere to save it, or a save under way: the interval passes without one. Without
    // a name or a device, a refusal told before is over.
    if (!fileName || !*fileName || device_.isEmpty()) {
        refusal_.reset();
        return;
    }
    if (process_)
        return;
    // A refused name makes no process, so no process tells of it or paces the next try. The core tells of
    // it, as a process tells of a failed save, once: it tries again only with another name or device.
    if (refusal_ && refusal_->name == fileName && refusal_->device == device_.c_str())
        return;
    Status const status =
        autosaveResult_.launch([&](IAsyncResult& result) { return writeAsync(&result, fileName); });
    // Only a refused name is remembered. If "a" is refused on a device, later tries with "a" there
    // return above without a message. Changing to a valid "b" launches a save and forgets the
    // refusal, so a return to "a" is tried and told again.
    if (status != INVALID_FILE_NAME) {
        refusal_.reset();
        return;
    }
    refusal_ = Refusal{fileName, device_.c_str()};
    Log::bareEvent(status, environment_.node).addText(fileName).addText(device_.c_str()).send();
    alarms_.saveFailed.setDiscrete();
}

void RecipeCore::notifyStartLoad(llvm::StringRef file, llvm::StringRef device)
{
    audit_(RecipeAuditKind::StartLoad, file, "", device);
}

void RecipeCore::notifyEndLoad(llvm::StringRef file, llvm::StringRef device)
{
    audit_(RecipeAuditKind::EndLoad, file, "", device);
}

void RecipeCore::notifySave(llvm::StringRef file, llvm::StringRef device)
{
    audit_(RecipeAuditKind::Save, file, "", device);
}

void RecipeCore::notifyRename(llvm::StringRef oldFile, llvm::StringRef newFile, llvm::StringRef device)
{
    audit_(RecipeAuditKind::Rename, oldFile, newFile, device);
}

void RecipeCore::notifyDelete(llvm::StringRef file, llvm::StringRef device)
{
    audit_(RecipeAuditKind::Delete, file, "", device);
}

void RecipeCore::audit_(RecipeAuditKind::Enum kind, llvm::StringRef file, llvm::StringRef newFile,
                        llvm::StringRef device)
{
    if (!auditing_)
        return;
    // Checked before an event is created, so without a sink none leaves the pool.
    auto const sink = auditSink_.lock();
    if (!sink)
        return;

    // Looked up for each event, so a change of user shows in the next one. Without a login service
    // the user is empty.
    auto const login = serviceCast<IUserLoginService>(
        environment_.node->findService(IUserLoginService::NAME, IRegistry::Search::Upward));
    llvm::StringRef const user = login ? login->loggedInUser() : "";
    sink->postEvent(&RecipeAuditEvent::create(kind, file, newFile, device, user), environment_.node);
}

} // namespace kora::KrRecipe
