#pragma once

#include "Host/Runtime/Journal.h"
#include "Platform/Model/ServiceBase.h"
#include "Platform/Services/IDiagnosticService.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace kora::Host {

/// A diagnostic event as it was sent.
struct LogEntry {
    Status status;
    Status cause;                     ///< 0 without one.
    std::optional<Status> causeEvent; ///< The status of the event that is linked as the cause.
    std::vector<std::string> texts;
    std::vector<std::int32_t> integers;
    std::string node;   ///< The name of the registry node; empty without one.
    std::string source; ///< Empty without one.
};

/// Writes the entry on one line.
std::ostream& operator<<(std::ostream& stream, LogEntry const& entry);

class DiagnosticService : public ServiceBase<IDiagnosticService> {
public:
    explicit DiagnosticService(Journal<LogEntry>& log) : ServiceBase(NAME), log_(log) {}

    Pelon::Pointer<LogEvent> createEvent(Status status, Pelon::Pointer<IRegistry> const& node,
                                         char const* source) override;
    void sendEvent(Pelon::Pointer<LogEvent> const& event) override;

private:
    Journal<LogEntry>& log_;
};

} // namespace kora::Host
