/// The confirmation dialogs of the recipe screen. Only the screen's context uses them.
#pragma once

#include "JxRecipe/Screen/Layer.h"
#include "JxRecipe/Screen/RecipeViewer.h"
#include "JxRecipe/Screen/UICommand.h"
#include "KrRecipe/KrRecipe.h"

namespace kora::KrRecipe {

/// One question, asked through the screen's one message box. Changing the box's `Type` cancels it.
class MessageBox final : public IMessageBox {
public:
    MessageBox(Layer& layer, KrRecipeUIMessageEnum type) : layer_(layer), type_(type) {}

    void showDialog() override { state_ = State::ToBeShown; }
    Answer getResult() override { return std::exchange(answer_, Answer::None); }
    void update(KrRecipeUIMessageBoxType& box);

private:
    enum class State {
        Hidden,
        ToBeShown,
        Shown,
    };

    void hideWithResult_(KrRecipeUIMessageBoxType& box, Answer answer);

    Layer& layer_;
    KrRecipeUIMessageEnum const type_;
    State state_ = State::Hidden;
    Answer answer_ = Answer::None;
};

/// Asks whether to create a file; or, when it checks and finds the file there, whether to save over it.
/// A check that cannot tell whether the file is there asks nothing, and fails.
class SaveConfirmationMessageBox final : public IMessageBox {
public:
    SaveConfirmationMessageBox(MessageBox& saveBox, MessageBox& createBox)
        : saveBox_(saveBox), createBox_(createBox)
    {
    }

    void checkExistence(bool on) { checksExistence_ = on; }

    void showDialog() override;
    Answer getResult() override;
    Status failure() const override { return failure_; }
    void update(RecipeViewer& viewer, llvm::StringRef fileName);
    /// While it is, the check points into this object.
    bool isChecking() const { return check_.state() == AsyncState::Running; }

private:
    void show_(MessageBox& box);

    MessageBox& saveBox_;
    MessageBox& createBox_;
    bool checksExistence_ = false;
    bool checkRequested_ = false;
    MessageBox* shown_ = nullptr;
    Status failure_;
    bool failureUntold_ = false;
    Internal::AsyncResultImpl check_;
};

} // namespace kora::KrRecipe
