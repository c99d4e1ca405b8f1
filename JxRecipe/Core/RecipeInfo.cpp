/*
 * Keeps the texts and headers that a file block and its core exchange, each access under one
 * mutex. Inputs from the block stay until they are set again, whereas a loaded header is handed
 * over once.
 */
#include "JxRecipe/Core/RecipeInfo.h"

#include "JxBase/CString.h"

#include <mutex>
#include <utility>

namespace kora::KrRecipe {

void RecipeInfo::setInputs(llvm::StringRef category, std::optional<HeaderView> const& header)
{
    std::lock_guard const lock(mutex_);
    category_ = category;
    // Without a header the old `outbound_` texts stay in place, and this flag alone keeps
    // `outbound` from returning them.
    writeHeader_ = header.has_value();
    if (header) {
        outbound_.name = header->name;
        outbound_.description = header->description;
        outbound_.version = header->version;
        outbound_.created = header->created;
    }
}

std::optional<HeaderInfo> RecipeInfo::takeInbound()
{
    std::lock_guard const lock(mutex_);
    // Empties the slot in the same locked step, so a header arriving later is not lost.
    return std::exchange(inbound_, std::nullopt);
}

std::string RecipeInfo::getCategory() const
{
    std::lock_guard const lock(mutex_);
    return category_;
}

std::optional<HeaderInfo> RecipeInfo::outbound() const
{
    std::lock_guard const lock(mutex_);
    return writeHeader_ ? std::optional(outbound_) : std::nullopt;
}

void RecipeInfo::setInbound(HeaderInfo header)
{
    std::lock_guard const lock(mutex_);
    inbound_ = std::move(header);
}

void RecipeInfo::setLastLoadedRecipe(llvm::StringRef name)
{
    std::lock_guard const lock(mutex_);
    lastLoadedRecipe_ = name;
}

void RecipeInfo::getLastLoadedRecipe(char* buffer, std::size_t size) const
{
    std::lock_guard const lock(mutex_);
    copyCString(buffer, lastLoadedRecipe_, size);
}

} // namespace kora::KrRecipe
