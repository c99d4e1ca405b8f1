#pragma once

#include "JxRecipe/Parameters/StatusListener.h"
#include "JxRecipe/Storage/RecipeStreams.h"

namespace kora::KrRecipe {

/// Follows the whole name of the recipe file.
inline constexpr char const* SIGNATURE_EXTENSION = ".krrecipesgn";

/// The companion that holds a recipe file's signature, as a document of the data service.
class SignatureFile {
public:
    SignatureFile(RecipeFile const& recipe, StatusListener& listener);

    Status write(Storage::Digest const& digest);
    /// Reports why it answers a negative status.
    Status verify(Storage::Digest const& actual);

private:
    char const* const device_;
    Filesystem::Path const path_;
    StatusListener& listener_;
};

} // namespace kora::KrRecipe
