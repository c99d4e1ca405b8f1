#pragma once

#include "JxRecipe/Parameters/StatusListener.h"
#include "JxRecipe/Storage/Document.h"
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
    /// Until then the old companion stands, and an object that is not published leaves it so. A companion
    /// whose drafts the device could not hold is written in its place by `publish` instead.
    Status write(Storage::Digest const& digest);
    /// After the recipe has taken its place, so that a cut here leaves at worst the new recipe beside an
    /// old or broken companion, a pair that a load refuses.
    Status publish();
    /// Reports why it answers a negative status.
    Status verify(Storage::Digest const& actual);

private:
    char const* const device_;
    Filesystem::Path const path_;
    StatusListener& listener_;
    Document document_;
    std::optional<Storage::Replacement> replacement_;
};

} // namespace kora::KrRecipe
