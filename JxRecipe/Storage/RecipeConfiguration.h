#pragma once

#include "Platform/Model/IRegistry.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kora::KrRecipe {

inline constexpr char const* DEFAULT_PASS_PHRASE = "";

/// The settings of a file block, as they were when they were read.
struct RecipeConfiguration {
    /// From the configuration named after the node. What is missing or unusable keeps its default.
    static RecipeConfiguration read(IRegistry& node, char const* section);

    bool autosave = false;
    std::uint32_t autosaveInterval = 3600; ///< In seconds.
    bool startImmediately = true;
    bool auditing = false;
    bool autoExtension = true;

    // Each is there when its feature is switched on.
    std::optional<std::string> encryptionPassPhrase;
    std::optional<std::string> signaturePassPhrase;

    // Only for CSV.
    char decimalMark = ',';
    char columnSeparator = ';';
};

} // namespace kora::KrRecipe
