#pragma once

#include "Platform/Status.h"

namespace kora::KrRecipe {

struct RecipeConfiguration;
class PreviewProcess;
class ReadProcess;
class WriteProcess;

/// All that tells one kind of recipe file from another. Each function puts the steps that its process
/// offers into the format's order, and answers the outcome.
struct RecipeFormat {
    char const* extension;
    char const* section; ///< Of the configuration.
    Status (*write)(WriteProcess& process);
    Status (*read)(ReadProcess& process);
    Status (*preview)(PreviewProcess& process);
    /// Refuses settings under which a saved file could not be read back.
    Status (*checkSave)(RecipeConfiguration const& configuration);
};

} // namespace kora::KrRecipe
