/*
 * Turns a posted event into an audit record of keys and texts, with integers in decimal, and adds
 * it to the journal.
 */
#include "Host/Services/EventService.h"

namespace kora::Host {
namespace {

struct Serializer final : ISerializer {
    void addInteger(char const* key, std::int32_t value) override { addText(key, std::to_string(value)); }
    void addText(char const* key, std::string_view value) override { record.emplace_back(key, value); }

    AuditRecord record;
};

} // namespace

Status EventService::postEvent(Event* event, Pelon::Pointer<IRegistry> const& node)
{
    if (!event)
        return ARGUMENT_MISSING;
    event->node = node;
    Serializer serializer;
    event->getEventData(serializer);
    // The event may be gone after this, so its data is collected first.
    event->dispose();
    journal_.add(std::move(serializer.record));
    return {};
}

} // namespace kora::Host
