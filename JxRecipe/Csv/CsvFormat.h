#pragma once

#include "JxRecipe/Storage/RecipeFormat.h"

namespace kora::KrRecipe {

/// Recipes as tables, with a row for each value.
extern RecipeFormat const CSV_FORMAT;

} // namespace kora::KrRecipe
