/*
 * Builds diagnostic events through a logger service and hands them back to it for sending. One
 * singleton per module subscribes to the service on first use, and each creation or sending locks
 * it anew, so an event is empty or stays unsent when the service can't be had. Events travel as
 * `EventRef`: create, add parameters, then `send`; the `printf`-style functions do all three at
 * once.
 */
#include "JxCmp/Log/Log.h"

#include "JxCmp/Primitives/ModuleStatic.h"
#include "JxCmp/Service/WeakServiceRef.h"
#include "JxCmp/StatusWords.h"
#include "Platform/Runtime/System.h"

#include <cstdarg>
#include <cstdio>

namespace kora {
namespace Internal {

void fatalWarning(char const* text, Status status)
{
    constexpr std::uint16_t LOGGER_WARNING = 50000;
    Runtime::ERRxwarning(LOGGER_WARNING, status.word(), text);
}

// The constructor runs once per singleton, so a missing service is reported to the logbook once
// and not at each event.
class LoggerImplementation {
public:
    LoggerImplementation()
    {
        if (!comService())
            fatalWarning("Log: KrCom unavailable. All subsequent logging will be skipped.", Status{});
        else if (Status const status = service_.subscribe(IDiagnosticService::NAME); status.isNegative())
            fatalWarning("Log: No diagnostic logger service found. All subsequent logging will be skipped.",
                         status);
    }

    static Pelon::Pointer<IDiagnosticService> service()
    {
        return moduleStatic<LoggerImplementation>().service_.lock();
    }

private:
    WeakServiceRef<IDiagnosticService> service_;
};

} // namespace Internal

namespace Log {
namespace {

EventRef create(Status status, Origin origin)
{
    auto const service = Internal::LoggerImplementation::service();
    return service ? EventRef(service->createEvent(status, origin.node, origin.source)) : EventRef();
}

void sendFormatted(Status status, Origin origin, char const* format, std::va_list arguments)
{
    // Made before formatting, so that without a service the arguments are not formatted at all.
    if (EventRef const made = create(status, origin)) {
        char text[256] = {};
        std::vsnprintf(text, sizeof text, format, arguments);
        made.addText(text).send();
    }
}

} // namespace

EventRef const& EventRef::addText(llvm::StringRef text) const
{
    if (event_)
        event_->addText(text);
    return *this;
}

EventRef const& EventRef::addInteger(std::int32_t value) const
{
    if (event_)
        event_->addInteger(value);
    return *this;
}

void EventRef::send() const
{
    if (!event_)
        return;
    // The service may have gone since the event was made, so it is locked again.
    if (auto const service = Internal::LoggerImplementation::service())
        service->sendEvent(event_);
}

EventRef event(Status cause, Status status, Origin origin)
{
    EventRef made = create(status, origin);
    if (made)
        made.get()->setCause(cause.facility() == 0 ? cause.code() : cause.word());
    return made;
}

EventRef event(Status status, Origin origin)
{
    // The caller's first `addText` therefore fills the second text parameter.
    return bareEvent(status, origin).addText("-");
}

EventRef bareEvent(Status status, Origin origin)
{
    return create(status, origin);
}

EventRef event(EventRef const& cause, Status status, Origin origin)
{
    // An empty cause leads to the form without a cause, so the event still gets its "-" as first
    // text.
    if (!cause)
        return event(status, origin);
    EventRef made = create(status, origin);
    if (made) {
        made.get()->setCause(cause.get()->getStatus().word());
        made.get()->setCauseEvent(cause.get());
    }
    return made;
}

void debug(char const* source, char const* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    sendFormatted(DEBUG_EVENT, source ? source : "", format, arguments);
    va_end(arguments);
}

void info(IRegistry* node, char const* source, Status status, char const* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    sendFormatted(status, {node, source}, format, arguments);
    va_end(arguments);
}

EventRef Result::log(Status consequence) const
{
    if (!event)
        return Log::event(status, consequence, "");
    auto const node = event.get()->getNode();
    // A node is preferred as origin; the source name serves only events that have none.
    return Log::event(event, consequence, node ? Origin(node) : Origin(event.get()->getSource()));
}

EventRef Result::replaceWith(Status consequence)
{
    // `log` reads the old status and event as the cause, so it must run before `status` is
    // overwritten.
    event = log(consequence);
    status = consequence;
    return event;
}

} // namespace Log
} // namespace kora
