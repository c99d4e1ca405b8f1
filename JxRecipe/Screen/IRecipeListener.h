#pragma once

#include "Platform/Services/IFileCoreService.h"

#include <llvm/ADT/StringRef.h>

#include <optional>
#include <vector>

namespace kora::KrRecipe {

/// The screen block, as its viewer sees it.
class IRecipeListener {
public:
    virtual ~IRecipeListener() = default;

    // In the screen's own context.

    /// The items are valid during the call.
    virtual Status listRecipes(std::vector<IStorageItem*> const& listing) = 0;
    /// Nothing when the screen asks for an order that does not exist.
    virtual std::optional<IFileCoreService::Sort> sortOrder() = 0;
    virtual llvm::StringRef fileFilter() = 0;

    // In the file block's task.

    virtual void recipesChanged() = 0;
    virtual void recipeLoaded(char const* name) = 0;
};

} // namespace kora::KrRecipe
