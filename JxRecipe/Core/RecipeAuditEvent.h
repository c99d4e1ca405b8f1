#pragma once

#include "JxCmp/Primitives/EventPool.h"

#include <llvm/ADT/StringRef.h>

#include <string>

namespace kora::KrRecipe {

struct RecipeAuditKind {
    enum Enum {
        StartLoad = 0,
        EndLoad = 1,
        Save = 2,
        Rename = 3,
        Delete = 4,
    };
};

/// Tells the event service who did what to a recipe file. Any context may make one and dispose of one.
class RecipeAuditEvent final : public Event {
public:
    static constexpr std::uint32_t TYPE = 0x4090F030;

    /// Makes the module's pool now, so that the first event does not have to.
    static void preparePool();
    /// An event of the pool. Only a rename has a `newFile`.
    static RecipeAuditEvent& create(RecipeAuditKind::Enum kind, llvm::StringRef file, llvm::StringRef newFile,
                                    llvm::StringRef device, llvm::StringRef user);

    void dispose() override;
    bool isOfType(std::uint32_t type) const override { return type == TYPE; }
    void getEventData(ISerializer& serializer) const override;

private:
    RecipeAuditKind::Enum kind_ = RecipeAuditKind::StartLoad;
    std::string file_;
    std::string newFile_;
    std::string device_;
    std::string user_;
};

} // namespace kora::KrRecipe
