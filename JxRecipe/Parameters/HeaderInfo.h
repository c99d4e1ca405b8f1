#pragma once

#include <cstdint>
#include <string>

namespace kora::KrRecipe {

/// The header of a recipe. Its texts have no limit; a block cuts them to its fields. Not guarded.
struct HeaderInfo {
    // A null text is stored as the empty one.

    void setRecipeName(char const* text) { name = orEmpty_(text); }
    void setDescription(char const* text) { description = orEmpty_(text); }
    void setVersion(char const* text) { version = orEmpty_(text); }
    void setCreatedDateTime(std::uint32_t seconds) { created = seconds; }

    /// Keeps `readCount`.
    void reset()
    {
        name.clear();
        description.clear();
        version.clear();
        created = 0;
    }

    std::string name;
    std::string description;
    std::string version;
    std::uint32_t created = 0;   ///< DATE_AND_TIME.
    std::uint32_t readCount = 0; ///< Rises with each read into this object.

private:
    static char const* orEmpty_(char const* text) { return text ? text : ""; }
};

} // namespace kora::KrRecipe
