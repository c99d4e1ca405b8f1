#pragma once

#include "JxRecipe/Parameters/HeaderInfo.h"

#include <llvm/ADT/StringRef.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace kora::KrRecipe {

/// What a file block and the work of its core tell each other. Any context may call it: texts go in
/// and out as copies.
class IRecipeInfo {
public:
    virtual ~IRecipeInfo() = default;

    // From the block.

    /// Empty takes every category.
    virtual std::string getCategory() const = 0;
    /// The header that a save writes, if any.
    virtual std::optional<HeaderInfo> outbound() const = 0;

    // For the block.

    /// The header that a load has found.
    virtual void setInbound(HeaderInfo header) = 0;
    virtual void setFileSize(std::uint32_t size) = 0;
    /// The number of parameter blocks that still hold the save.
    virtual void setPendingSync(std::uint32_t count) = 0;
    virtual void setLastLoadedRecipe(llvm::StringRef name) = 0;
    /// Copies what fits and terminates it. Empty before the first load.
    virtual void getLastLoadedRecipe(char* buffer, std::size_t size) const = 0;
};

} // namespace kora::KrRecipe
