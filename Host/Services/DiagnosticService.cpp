/*
 * Collects the details of a diagnostic event and logs them when it is sent. `createEvent` makes an
 * event around a `LogEntry`, the caller adds cause, texts and integers through the event's
 * interface, and `sendEvent` passes the entry to the log. The output operator turns an entry into
 * readable text and leaves out the parts that are empty.
 */
#include "Host/Services/DiagnosticService.h"

#include "Host/Runtime/Text.h"
#include "Host/Services/Counted.h"

#include <cstdio>
#include <iomanip>
#include <ostream>

namespace kora::Host {
namespace {

class DiagnosticEvent final : public Counted<IDiagnosticService::LogEvent> {
public:
    DiagnosticEvent(Status status, IRegistry* node, char const* source) : node_(node)
    {
        entry_.status = status;
        // The name is taken now, so the entry does not need the node later.
        entry_.node = node ? node->getInstanceName() : "";
        entry_.source = orEmpty(source);
    }

    LogEntry const& entry() const { return entry_; }

    void setCause(std::int32_t cause) override { entry_.cause = cause; }
    void addInteger(std::int32_t value) override { entry_.integers.push_back(value); }
    void addText(std::string_view text) override { entry_.texts.emplace_back(text); }

    void setCauseEvent(Pelon::Pointer<LogEvent> const& cause) override
    {
        // Only the status of the linked event is kept, not the event. A null cause changes
        // nothing.
        if (cause)
            entry_.causeEvent = cause->getStatus();
    }

    Status getStatus() const override { return entry_.status; }
    char const* getSource() const override { return entry_.source.c_str(); }
    Pelon::Pointer<IRegistry> getNode() const override { return node_; }

private:
    // A plain pointer, which does not keep the node alive; `getNode()` relies on the node still
    // being there.
    IRegistry* const node_;
    LogEntry entry_;
};

std::string hexadecimal(Status status)
{
    // The size of the literal includes its terminator, so the buffer has exactly the 11 bytes that
    // ten characters and a zero need.
    char text[sizeof "0x00000000"];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<std::uint32_t>(status.word()));
    return text;
}

} // namespace

std::ostream& operator<<(std::ostream& stream, LogEntry const& entry)
{
    stream << hexadecimal(entry.status);
    if (!entry.node.empty())
        stream << " at " << entry.node;
    if (!entry.source.empty())
        stream << " from " << entry.source;
    if (!entry.cause.isZero())
        stream << " caused by " << hexadecimal(entry.cause);
    // `std::quoted` puts a backslash before inner quotes, which keeps texts apart from each other
    // and from the integers: a"b and 5 are written as "a\"b" 5.
    for (std::string const& text : entry.texts)
        stream << ' ' << std::quoted(text);
    for (std::int32_t const integer : entry.integers)
        stream << ' ' << integer;
    return stream;
}

Pelon::Pointer<IDiagnosticService::LogEvent>
DiagnosticService::createEvent(Status status, Pelon::Pointer<IRegistry> const& node, char const* source)
{
    return new DiagnosticEvent(status, node.get(), source);
}

void DiagnosticService::sendEvent(Pelon::Pointer<LogEvent> const& event)
{
    // A null event or one of another class gives a null pointer here and is not logged.
    if (auto const* own = dynamic_cast<DiagnosticEvent const*>(event.get()))
        log_.add(own->entry());
}

} // namespace kora::Host
