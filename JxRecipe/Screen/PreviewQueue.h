#pragma once

#include "JxRecipe/Screen/RecipeViewer.h"

#include <string>

namespace kora::KrRecipe {

/// Previews the header of the file selected last, one preview at a time. Only the screen uses it.
class PreviewQueue {
public:
    PreviewQueue(RecipeViewer& viewer, bool enabled) : viewer_(viewer), enabled_(enabled) {}

    /// Takes the place of a name that still waits. The empty name starts nothing.
    void preview(llvm::StringRef name);
    /// In each cycle.
    void update();
    /// While it is, the header belongs to idle time.
    bool isRunning() const { return result_.state() == AsyncState::Running; }

private:
    RecipeViewer& viewer_;
    bool const enabled_;
    std::string pending_;
    Internal::AsyncResultImpl result_;
};

} // namespace kora::KrRecipe
