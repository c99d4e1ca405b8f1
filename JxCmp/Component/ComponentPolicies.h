/// The choices that make up a component. Only the block's task uses them.
#pragma once

#include "JxCmp/Component/BlockOutputs.h"
#include "JxCmp/Component/RisingEdge.h"
#include "JxCmp/Component/StatusReceiver.h"

#include <utility>

namespace kora::ComponentPolicies {

/// One command at a time, shown in `CommandBusy` and, where the block has it, `CommandDone`.
///
/// An outcome shows until the command's input is released or a rising `ErrorReset` acknowledges it.
/// If the input was released before the end, the outcome shows for one call.
template <class FB>
class SingleCommand {
public:
    /// A command's warning or error goes to `receiver`.
    explicit SingleCommand(IStatusReceiver& receiver) : receiver_(receiver) {}

    // For the adapter.

    void commandStarted() { enter_(State::Busy, Status{}); }

    void commandFailed(Status status)
    {
        if (state_ == State::Initial || state_ == State::Idle || state_ == State::Busy)
            enter_(State::Done, status);
        else if (state_ == State::BusyReleased)
            enter_(State::FailedReleased, status);
    }

    void commandCompleted()
    {
        if (state_ == State::Busy)
            enter_(State::Done, status_);
        else if (state_ == State::BusyReleased)
            enter_(State::CompletedReleased, status_);
    }

    /// The command's input was released.
    void commandReset()
    {
        if (state_ == State::Busy)
            enter_(State::BusyReleased, status_);
        else if (state_ == State::Done || state_ == State::Acknowledged)
            enter_(State::Idle, Status{});
    }

    // For the driver.

    void commandResetCore(FB& block) { show_(block, false, false); }

    void commandCyclicCore(FB& block)
    {
        // Also when the next command has started meanwhile, whose outcome this is not.
        if (std::exchange(shownForOneCall_, false))
            receiver_.clearStatus();
        detectErrorReset_(block);
        if (std::exchange(changed_, false))
            assignOutputs_(block);
    }

private:
    enum class State {
        Initial,
        Idle,
        Busy,
        Done,
        BusyReleased,
        Acknowledged,
        FailedReleased,
        CompletedReleased,
    };

    void enter_(State state, Status status)
    {
        state_ = state;
        status_ = status;
        changed_ = true;
    }

    void detectErrorReset_(FB& block)
    {
        if (errorReset_(block.ErrorReset) && state_ == State::Done)
            enter_(State::Acknowledged, Status{});
    }

    void assignOutputs_(FB& block)
    {
        switch (state_) {
        case State::Initial:
            show_(block, false, false);
            state_ = State::Idle;
            break;
        case State::Idle:
        case State::Acknowledged:
            show_(block, false, false);
            receiver_.clearStatus();
            break;
        case State::Busy:
        case State::BusyReleased: show_(block, true, false); break;
        case State::Done: assignStatus_(block); break;
        case State::FailedReleased:
        case State::CompletedReleased:
            assignStatus_(block);
            shownForOneCall_ = true;
            enter_(State::Idle, Status{});
            break;
        }
    }

    void assignStatus_(FB& block)
    {
        show_(block, false, !status_.isError());
        if (status_.isNegative())
            receiver_.setStatus(status_);
    }

    static void show_(FB& block, bool busy, [[maybe_unused]] bool done)
    {
        block.CommandBusy = busy;
        if constexpr (requires { block.CommandDone; })
            block.CommandDone = done;
    }

    IStatusReceiver& receiver_;
    Status status_;
    State state_ = State::Initial;
    RisingEdge errorReset_;
    bool changed_ = true;
    bool shownForOneCall_ = false;
};

template <class FB>
class NoCommands {
public:
    explicit NoCommands(IStatusReceiver& /*receiver*/) {}

    void commandResetCore(FB& /*block*/) {}
    void commandCyclicCore(FB& /*block*/) {}
};

template <class FB>
class NoParameters {
};

/// Shows one status in `StatusID` and `Error`, and in `Info.Diag` whenever it changes.
template <class FB>
class DiagnosticsLite {
public:
    void publish(FB& block, Status status)
    {
        block.StatusID = status.word();
        block.Error = status.isError();
        if (std::exchange(published_, status) == status)
            return;
        if (status.isZero())
            clearDiagnostics(block);
        else
            copyDiagnostics(block);
    }

private:
    Status published_;
};

} // namespace kora::ComponentPolicies
