#pragma once

#include "JxBase/CString.h"
#include "JxRecipe/Parameters/HeaderInfo.h"
#include "KrRecipe/KrRecipe.h"

namespace kora::KrRecipe {

/// Shows a recipe's header in a program's structure, each text cut to its field.
inline void copyHeader(KrRecipeHeaderType& fields, HeaderInfo const& header)
{
    copyCString(fields.Name, header.name);
    copyCString(fields.Description, header.description);
    copyCString(fields.Version, header.version);
    fields.DateTime = header.created;
}

} // namespace kora::KrRecipe
