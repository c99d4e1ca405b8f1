#pragma once

#include "JxRecipe/Parameters/StatusListener.h"
#include "JxRecipe/Storage/RecipeStreams.h"

#include <optional>

namespace kora::KrRecipe {

/// Follows the whole name of the recipe file.
inline constexpr char const* SIGNATURE_EXTENSION = ".krrecipesgn";

/// The companion that holds a recipe file's signature, as a document of the data service.
class SignatureFile {
public:
    SignatureFile(RecipeFile const& recipe, StatusListener& listener);

    /// Writes the companion whole beside the one it replaces; `publish` then has it take that one's place.
    /// Until then the old companion stands, and an object that is not published leaves it so.
    Status write(Storage::Digest const& digest);
    Status publish() { return replacement_->publish(); }
    /// Reports why it answers a negative status.
    Status verify(Storage::Digest const& actual);

private:
    char const* const device_;
    Filesystem::Path const path_;
    StatusListener& listener_;
    std::optional<Storage::Replacement> replacement_;
};

} // namespace kora::KrRecipe
