/// Audit events, and the service that receives them.
#pragma once

#include "Platform/Model/IRegistry.h"
#include "Platform/Status.h"

#include <atomic>
#include <cstdint>
#include <string_view>

namespace kora {

class ISerializer {
public:
    virtual ~ISerializer() = default;
    virtual void addInteger(char const* key, std::int32_t value) = 0;
    virtual void addText(char const* key, std::string_view value) = 0;
};

/// The link by which an object lies in an intrusive list.
struct BaseNode {
    std::atomic<BaseNode*> next = nullptr;
};

struct EventHead : BaseNode {
    /// The node that the event was posted for; the event service sets it.
    Pelon::Pointer<IRegistry> node;
};

class Event : public EventHead {
public:
    virtual ~Event() = default;
    /// Gives the event back to its maker.
    virtual void dispose() = 0;
    virtual bool isOfType(std::uint32_t type) const = 0;
    virtual void getEventData(ISerializer& serializer) const = 0;
    virtual bool finish() { return true; }
};

/// Found by its interface. Any context may call it.
class IEventService : public IService {
public:
    static constexpr VN::IfIdentifierType id_{SERVICE_VERSION, 0xC99976A9};

    /// Takes the event over: reads its data, now or later and in any context, then disposes of it.
    virtual Status postEvent(Event* event, Pelon::Pointer<IRegistry> const& node) = 0;
};

class IEventService2 : public IEventService {
public:
    static constexpr VN::IfIdentifierType id_{SERVICE_VERSION, 0xC99976AA};
};

} // namespace kora
