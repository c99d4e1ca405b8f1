/*
 * Draws audit events from one module-wide pool, fills them and writes them out as keyed entries.
 * `create` sets every field anew, so nothing of an earlier use shows through, and `dispose` hands
 * the event back, after which it may be drawn again.
 */
#include "JxRecipe/Core/RecipeAuditEvent.h"

#include "JxCmp/Primitives/ModuleStatic.h"

namespace kora::KrRecipe {
namespace {

// Indexed by the kind's number, so the order must follow `RecipeAuditKind::Enum`.
constexpr char const* KIND_NAMES[] = {"StartLoad", "EndLoad", "Save", "Rename", "Delete"};

EventPool<RecipeAuditEvent>& auditEvents()
{
    return moduleStatic<EventPool<RecipeAuditEvent>>();
}

} // namespace

void RecipeAuditEvent::preparePool()
{
    auditEvents();
}

RecipeAuditEvent& RecipeAuditEvent::create(RecipeAuditKind::Enum kind, llvm::StringRef file,
                                           llvm::StringRef newFile, llvm::StringRef device,
                                           llvm::StringRef user)
{
    RecipeAuditEvent& event = auditEvents().get();
    event.kind_ = kind;
    event.file_ = file;
    event.newFile_ = newFile;
    event.device_ = device;
    event.user_ = user;
    return event;
}

void RecipeAuditEvent::dispose()
{
    // Clearing comes before the push, since another context may draw the event once it is back.
    for (std::string* const text : {&file_, &newFile_, &device_, &user_})
        text->clear();
    auditEvents().push(*this);
}

void RecipeAuditEvent::getEventData(ISerializer& serializer) const
{
    auto const addUnlessEmpty = [&](char const* key, std::string const& text) {
        if (!text.empty())
            serializer.addText(key, text);
    };

    serializer.addText("desc", "Recipe");
    serializer.addText("op", user_);
    serializer.addText("map", node ? node->getInstanceName() : "");
    serializer.addText("msg", KIND_NAMES[kind_]);
    serializer.addInteger("act", kind_);
    // A rename gives "old" and "new"; a save gives "file" alone.
    addUnlessEmpty(kind_ == RecipeAuditKind::Rename ? "old" : "file", file_);
    addUnlessEmpty("new", newFile_);
    addUnlessEmpty("dev", device_);
}

} // namespace kora::KrRecipe
