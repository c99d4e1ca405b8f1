/*
 * Runs the confirmation dialogs as small state machines, advanced by one `update` per cycle.
 * `showDialog` only notes the wish; a later `update` writes the question into the shared box, and
 * the ones after it look for the answer, which `getResult` hands out once. The create dialog first
 * looks for the file if told to, then delegates to one of two boxes.
 */
#include "KrRecipe/Screen/MessageBoxes.h"

namespace kora::KrRecipe {

void MessageBox::update(KrRecipeUIMessageBoxType& box)
{
    if (state_ == State::Hidden)
        return;
    if (state_ == State::ToBeShown) {
        box.Type = type_;
        layer_.show();
        state_ = State::Shown;
    } else if (box.Type != type_) {
        hideWithResult_(box, Answer::Cancelled);
    } else if (box.Confirm) {
        // Taken back, so that this press cannot answer the next question too. `Confirm` wins if
        // both buttons are set.
        box.Confirm = false;
        hideWithResult_(box, Answer::Confirmed);
    } else if (box.Cancel) {
        box.Cancel = false;
        hideWithResult_(box, Answer::Cancelled);
    }
}

void MessageBox::hideWithResult_(KrRecipeUIMessageBoxType& box, Answer answer)
{
    state_ = State::Hidden;
    answer_ = answer;
    layer_.hide();
    box.Type = krRECIPE_UI_MSG_NONE;
}

void SaveConfirmationMessageBox::showDialog()
{
    shown_ = nullptr;
    failureUntold_ = false;
    checkRequested_ = checksExistence_;
    if (!checksExistence_)
        show_(createBox_);
}

IMessageBox::Answer SaveConfirmationMessageBox::getResult()
{
    // Told once; `failure()` keeps the status.
    if (std::exchange(failureUntold_, false))
        return Answer::Failed;
    return shown_ ? shown_->getResult() : Answer::None;
}

void SaveConfirmationMessageBox::update(RecipeViewer& viewer, llvm::StringRef fileName)
{
    if (std::exchange(checkRequested_, false)) {
        check_.launch(
            [&](IAsyncResult& result) { return viewer.existsAsync(result, fileName.str().c_str()); });
    } else if (AsyncState const state = check_.state(); hasEnded(state)) {
        // Fetched before the reset. The check completes when the file is absent, and fails with
        // `FILE_EXISTS` when it is there.
        Status const status = check_.status();
        check_.reset();
        if (state == AsyncState::Completed) {
            show_(createBox_);
        } else if (status == RecipeViewer::FILE_EXISTS) {
            show_(saveBox_);
        } else {
            failure_ = status;
            failureUntold_ = true;
        }
    }
}

void SaveConfirmationMessageBox::show_(MessageBox& box)
{
    shown_ = &box;
    box.showDialog();
}

} // namespace kora::KrRecipe
