#pragma once

#include "JxRecipe/Storage/RecipeFormat.h"

namespace kora::KrRecipe {

/// Recipes as XML documents of the data service.
extern RecipeFormat const DATA_MODEL_FORMAT;

} // namespace kora::KrRecipe
