#pragma once

#include "JxCmp/Service/WeakServiceRef.h"
#include "JxRecipe/Core/AsyncResultImpl.h"
#include "JxRecipe/Core/Autosave.h"
#include "JxRecipe/Core/IRecipeCore.h"
#include "JxRecipe/Core/RecipeAuditEvent.h"
#include "JxRecipe/Storage/StorageProcess.h"
#include "Platform/Model/ServiceBase.h"

#include <memory>
#include <optional>
#include <string>

namespace kora::KrRecipe {

/// The recipe core of one file block, in either format.
///
/// The mutex guards the device, the autosave and the cyclic side of the running process; file work runs
/// without it. Under it the core calls parameter providers, and never a viewer.
class RecipeCore final : public ServiceBase<IRecipeCore>, private IServiceCallback {
public:
    /// `info` outlives the core.
    RecipeCore(RecipeFormat const& format, IRegistry& node, IRecipeInfo& info);

    // For the file block.

    void setFileDevice(llvm::StringRef name);
    /// In each cycle. An automatic save goes to `fileName`.
    void cyclic(char const* fileName);
    /// In place of `cyclic`, until it answers true: then no work refers to the core, and none is taken on.
    bool shutDown();

    void startAutosave(std::uint32_t seconds, bool startImmediately);
    void stopAutosave();

    Filesystem::Device fileDevice() const override;
    char const* extension() const override { return environment_.format.extension; }
    IRecipeInfo& info() override { return info_; }
    Status writeAsync(IAsyncResult* result, char const* name) override;
    Status readAsync(IAsyncResult* result, char const* name, ReadScope::Enum scope) override;
    void detach(IAsyncResult const& result) override;
    Status previewAsync(IAsyncResult* result, char const* name, HeaderInfo& header) override;
    Status requestUpdate() override;
    void confirmSave(IParameterProvider const& holder) override;
    void notifyStartLoad(llvm::StringRef file, llvm::StringRef device) override;
    void notifyEndLoad(llvm::StringRef file, llvm::StringRef device) override;
    void notifySave(llvm::StringRef file, llvm::StringRef device) override;
    void notifyRename(llvm::StringRef oldFile, llvm::StringRef newFile, llvm::StringRef device) override;
    void notifyDelete(llvm::StringRef file, llvm::StringRef device) override;

    void onRegistration(IRegistry* node) override;
    void onUnregistration(IRegistry* node) override;

private:
    void onService(VN::IAbstractService* service) override { auditSink_.offer(service); }

    template <class Process, class... Arguments>
    Status start_(IAsyncResult* result, char const* name, Arguments... arguments);
    bool stepProcess_();
    void checkAutosave_(char const* fileName);
    void audit_(RecipeAuditKind::Enum kind, llvm::StringRef file, llvm::StringRef newFile,
                llvm::StringRef device);

    IRecipeInfo& info_;
    RecipeAlarms alarms_;
    ProcessEnvironment const environment_;
    bool auditing_ = false; ///< Settled before anyone can find the core.
    WeakServiceRef<IEventService> auditSink_;

    mutable VN::Core::Mutex mutex_;
    Filesystem::Device device_;
    std::unique_ptr<StorageProcess> process_;
    std::optional<Autosave> autosave_;
    Internal::AsyncResultImpl autosaveResult_;
    /// The name and the device of the automatic save that was last refused and told.
    struct Refusal {
        std::string name;
        std::string device;
    };
    std::optional<Refusal> refusal_;
    bool closing_ = false;
};

} // namespace kora::KrRecipe
