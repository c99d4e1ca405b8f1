#pragma once

#include "JxCmp/Primitives/Mutex.h"
#include "JxRecipe/Core/IRecipeInfo.h"

#include <atomic>

namespace kora::KrRecipe {

/// A file block's end of the exchange with its core. The mutex guards the texts and is held only to
/// copy them; a text that does not grow allocates nothing.
class RecipeInfo final : public IRecipeInfo {
public:
    /// A header whose texts are someone else's.
    struct HeaderView {
        llvm::StringRef name;
        llvm::StringRef description;
        llvm::StringRef version;
        std::uint32_t created;
    };

    /// Without a header, saves write none.
    void setInputs(llvm::StringRef category, std::optional<HeaderView> const& header);
    /// The header that a load has found since the last call, if any.
    std::optional<HeaderInfo> takeInbound();
    std::uint32_t getFileSize() const { return fileSize_; }
    std::uint32_t getPendingSync() const { return pendingSync_; }

    std::string getCategory() const override;
    std::optional<HeaderInfo> outbound() const override;
    void setInbound(HeaderInfo header) override;
    void setFileSize(std::uint32_t size) override { fileSize_ = size; }
    void setPendingSync(std::uint32_t count) override { pendingSync_ = count; }
    void setLastLoadedRecipe(llvm::StringRef name) override;
    void getLastLoadedRecipe(char* buffer, std::size_t size) const override;

private:
    std::atomic<std::uint32_t> fileSize_ = 0;
    std::atomic<std::uint32_t> pendingSync_ = 0;

    mutable VN::Core::Mutex mutex_;
    std::string category_;
    HeaderInfo outbound_;
    bool writeHeader_ = false;
    std::optional<HeaderInfo> inbound_;
    std::string lastLoadedRecipe_;
};

} // namespace kora::KrRecipe
