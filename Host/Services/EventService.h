#pragma once

#include "Host/Runtime/Journal.h"
#include "Platform/Model/ServiceBase.h"
#include "Platform/Services/IEventService.h"

#include <string>
#include <utility>
#include <vector>

namespace kora::Host {

/// An audit event's keys and values, in the order in which it gave them. Integers are in decimal.
using AuditRecord = std::vector<std::pair<std::string, std::string>>;

/// Keeps the latest audit events. Any context may call it.
class EventService : public ServiceBase<IEventService> {
public:
    static constexpr char const* NAME = "kora.Events";

    EventService() : ServiceBase(NAME) {}

    Status postEvent(Event* event, Pelon::Pointer<IRegistry> const& node) override;

    std::vector<AuditRecord> events() const { return journal_.entries(); }

private:
    Journal<AuditRecord> journal_;
};

} // namespace kora::Host
