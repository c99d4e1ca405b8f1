/// The buttons of a screen as commands. Only the screen's context uses them.
#pragma once

#include "JxCmp/Component/StatusReceiver.h"
#include "JxRecipe/Core/AsyncResultImpl.h"
#include "Platform/IecTypes.h"

#include <functional>
#include <utility>

namespace kora::KrRecipe {

class UICommand;

/// Lets one of its commands run at a time.
class AnyGroup {
public:
    bool take(UICommand const& command)
    {
        if (holder_)
            return false;
        holder_ = &command;
        return true;
    }

    void free(UICommand const& command)
    {
        if (holder_ == &command)
            holder_ = nullptr;
    }

private:
    UICommand const* holder_ = nullptr;
};

class IMessageBox {
public:
    enum class Answer {
        None,
        Confirmed,
        Cancelled,
        Failed, ///< The question could not be asked.
    };

    virtual ~IMessageBox() = default;
    virtual void showDialog() = 0;
    /// Gives an answer once.
    virtual Answer getResult() = 0;
    /// After `Failed`, why.
    virtual Status failure() const { return {}; }
};

/// Starts when its button is set and its group is free, and resets the button. Asks for confirmation
/// if it has a message box, then executes and hands its status to the receiver. A question that could
/// not be asked ends it with the box's failure.
class UICommand {
public:
    UICommand(IStatusReceiver& receiver, AnyGroup& group) : receiver_(receiver), group_(group) {}
    virtual ~UICommand() = default;

    void askConfirmation(IMessageBox* box) { messageBox_ = box; }
    /// In each cycle.
    virtual void update(KrBool& button);

protected:
    virtual void executeCore() = 0;
    /// Also called, with 0, for a cancelled confirmation.
    virtual void completed(Status /*status*/) {}
    void end_(Status status);

private:
    IStatusReceiver& receiver_;
    AnyGroup& group_;
    IMessageBox* messageBox_ = nullptr;
    bool awaitsConfirmation_ = false;
};

/// Ends in the cycle in which it executes.
class DelegateUICommand final : public UICommand {
public:
    DelegateUICommand(IStatusReceiver& receiver, AnyGroup& group, std::function<Status()> execute)
        : UICommand(receiver, group), execute_(std::move(execute))
    {
    }

private:
    void executeCore() override { end_(execute_()); }

    std::function<Status()> const execute_;
};

/// Holds its group until the work that it starts has ended.
class AsyncUICommand : public UICommand {
public:
    using UICommand::UICommand;

    void update(KrBool& button) override;
    /// While it is, its work points into the command.
    bool isRunning() const { return result_.state() == AsyncState::Running; }

protected:
    /// A negative answer is a refusal, and leaves `result` untouched.
    virtual Status execute(IAsyncResult& result) = 0;

private:
    void executeCore() override;

    Internal::AsyncResultImpl result_;
};

} // namespace kora::KrRecipe
