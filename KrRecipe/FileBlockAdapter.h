#pragma once

#include "JxBase/CString.h"
#include "JxCmp/Component/ComponentBase.h"
#include "JxCmp/Library/KrLibrary.h"
#include "JxRecipe/Core/RecipeCore.h"
#include "JxRecipe/Core/RecipeInfo.h"
#include "JxRecipe/StatusWords.h"
#include "KrRecipe/HeaderFields.h"

#include <array>
#include <optional>

namespace kora::KrRecipe {

/// What the two file blocks share: all but the order in which their commands start and end.
template <class FB>
class FileBlockAdapter : public ComponentBase<FB, ComponentPolicies::SingleCommand> {
protected:
    /// A command is latched from its start until its input is seen to be FALSE.
    struct Command {
        KrBool FB::*input;
        void (FileBlockAdapter::*start)();
        bool latched = false;
    };

    explicit FileBlockAdapter(RecipeFormat const& format) : format_(format) {}

    /// Once in each cycle, between reading the inputs and stepping the core.
    virtual void runCommands_() = 0;
    virtual void fail_(Status status) { this->commandFailed(status); }

    void tryStart_(Command& command)
    {
        if (this->block().*command.input && !command.latched && !slot_) {
            slot_ = &command;
            command.latched = true;
            (this->*command.start)();
        }
    }

    /// Answers whether the command was released: its input fell, and no other one holds the slot.
    bool tryRelease_(Command& command)
    {
        if (this->block().*command.input || !command.latched || (slot_ && slot_ != &command))
            return false;
        slot_ = nullptr;
        command.latched = false;
        return true;
    }

    /// Answers whether a save or load had ended, and shows how.
    bool tryFinish_()
    {
        AsyncState const state = result_.state();
        if (!hasEnded(state))
            return false;
        if (state == AsyncState::Completed)
            this->commandCompleted();
        else
            fail_(result_.status());
        result_.reset();
        return true;
    }

    bool isOperationIdle_() const { return result_.state() == AsyncState::Idle; }

    /// In the order of their priority.
    std::array<Command, 3> commands_{{
        {&FB::Save, &FileBlockAdapter::startSave_},
        {&FB::Load, &FileBlockAdapter::startLoad_},
        {&FB::UpdateNotification, &FileBlockAdapter::startUpdate_},
    }};
    Command const* slot_ = nullptr; ///< The command that keeps the others from starting.

private:
    static constexpr Status CORE_NOT_ADDED{0xC09008B6U};

    ComponentType::Enum componentType() const final { return ComponentType::Exclusive; }

    Status onCreated() final
    {
        IRegistry& node = this->registry();
        auto core = std::make_unique<RecipeCore>(format_, node, info_);
        core_ = core.get();
        Status const status = addService(node, std::move(core), KrLibrary::getHandle());
        if (!status.isNegative())
            return {};
        Log::event(status, CORE_NOT_ADDED, &node).send();
        return ACTIVATION_FAILED;
    }

    void run() final
    {
        readInputs_(this->block());
        runCommands_();
        core_->cyclic(this->block().FileName);
        writeOutputs_(this->block());
    }

    bool onBeforeShutdown() final
    {
        if (!core_->shutDown())
            return false;
        auto& shown = this->block().Info;
        shown.FileSize = 0;
        shown.PendingSync = 0;
        copyCString(shown.LastLoadedRecipe, "");
        return true;
    }

    /// The device comes last, since with it a screen in another task can start a save.
    void readInputs_(FB const& block)
    {
        std::optional<RecipeInfo::HeaderView> header;
        if (KrRecipeHeaderType const* const given = block.Header)
            header = {fieldText(given->Name), fieldText(given->Description), fieldText(given->Version),
                      given->DateTime};
        info_.setInputs(block.Category, header);

        llvm::StringRef const device = block.DeviceName;
        if (!block.DeviceName || !device.equals_insensitive(device_)) {
            device_ = device;
            core_->setFileDevice(device);
        }
    }

    void writeOutputs_(FB& block)
    {
        if (auto const loaded = info_.takeInbound(); loaded && block.Header)
            copyHeader(*block.Header, *loaded);
        block.Info.FileSize = info_.getFileSize();
        block.Info.PendingSync = info_.getPendingSync();
        info_.getLastLoadedRecipe(block.Info.LastLoadedRecipe, sizeof block.Info.LastLoadedRecipe);
    }

    void startSave_()
    {
        startOperation_(
            [&](IAsyncResult& result) { return core_->writeAsync(&result, this->block().FileName); });
    }

    void startLoad_()
    {
        // Both blocks number their load types alike.
        auto const type = static_cast<KrRecipeCsvLoadEnum>(this->block().LoadType);
        if (type != krRECIPE_CSV_LOAD_ALL && type != krRECIPE_CSV_LOAD_HEADER)
            return fail_(INVALID_LOAD_TYPE);
        ReadScope::Enum const scope = type == krRECIPE_CSV_LOAD_ALL ? ReadScope::All : ReadScope::Header;
        startOperation_(
            [&](IAsyncResult& result) { return core_->readAsync(&result, this->block().FileName, scope); });
    }

    void startOperation_(llvm::function_ref<Status(IAsyncResult&)> request)
    {
        if (Status const status = result_.launch(request); status.isNegative())
            fail_(status);
        else
            this->commandStarted();
    }

    void startUpdate_()
    {
        this->commandStarted();
        if (Status const status = core_->requestUpdate(); status.isNegative())
            fail_(status);
        else
            this->commandCompleted();
    }

    RecipeFormat const& format_;
    RecipeInfo info_;
    RecipeCore* core_ = nullptr; ///< The node's, until the shutdown has ended.
    Internal::AsyncResultImpl result_;
    std::string device_; ///< As the core was told last.
};

} // namespace kora::KrRecipe
