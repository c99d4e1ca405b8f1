/*
 * Takes a button press through an optional confirmation to its execution, over as many cycles as
 * the answer and the work need. The group is taken with the press and freed at the end or on
 * cancelling; a press that finds it taken stays set and is tried again in the next cycle.
 */
#include "JxRecipe/Screen/UICommand.h"

namespace kora::KrRecipe {

void UICommand::update(KrBool& button)
{
    if (awaitsConfirmation_) {
        IMessageBox::Answer const answer = messageBox_->getResult();
        awaitsConfirmation_ = answer == IMessageBox::Answer::None;
        if (answer == IMessageBox::Answer::Confirmed) {
            executeCore();
        } else if (answer == IMessageBox::Answer::Cancelled) {
            group_.free(*this);
            completed({});
        } else if (answer == IMessageBox::Answer::Failed) {
            end_(messageBox_->failure());
        }
    } else if (button && group_.take(*this)) {
        button = false;
        receiver_.clearStatus();
        awaitsConfirmation_ = messageBox_ != nullptr;
        if (messageBox_)
            messageBox_->showDialog();
        else
            executeCore();
    }
}

void UICommand::end_(Status status)
{
    receiver_.setStatus(status);
    completed(status);
    group_.free(*this);
}

void AsyncUICommand::update(KrBool& button)
{
    AsyncState const state = result_.state();
    if (state == AsyncState::Idle) {
        UICommand::update(button);
    } else if (hasEnded(state)) {
        end_(result_.status());
        result_.reset();
    }
}

void AsyncUICommand::executeCore()
{
    Status const status = result_.launch([this](IAsyncResult& result) { return execute(result); });
    // A refusal leaves the result idle, so no later `update` would end the command and free the
    // group.
    if (status.isNegative())
        end_(status);
}

} // namespace kora::KrRecipe
