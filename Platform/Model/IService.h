#pragma once

#include "Platform/Model/Pointer.h"

#include <cstdint>

namespace VN {

/// Names an interface. Each has one, as its static member `id_`.
struct IfIdentifierType {
    std::uint32_t version;
    std::uint32_t hash;

    friend constexpr bool operator==(IfIdentifierType const&, IfIdentifierType const&) = default;
};

/// Anything that is published or looked up. These operations may be called from any context.
class IAbstractService {
public:
    /// Answers the new count.
    virtual std::int32_t acquire() = 0;
    /// Never deletes, not even at 0.
    virtual void release() = 0;
    virtual ~IAbstractService() = default;
    virtual std::uint32_t getClassification() const = 0;
    virtual char const* getInstanceName() const = 0;
    virtual bool hasInterface(IfIdentifierType const& id) const = 0;
};

} // namespace VN

namespace kora {

class IDataWriter;
class IRegistry;

/// The version word of the services' interfaces, and of every lookup by name.
inline constexpr std::uint32_t SERVICE_VERSION = 0x00300001;

/// A service that a registry node, or the root, keeps and in the end deletes.
class IService : public VN::IAbstractService {
public:
    static constexpr VN::IfIdentifierType id_{SERVICE_VERSION, 0x3875EB8C};

    virtual void dumpInfo(IDataWriter& writer) = 0;
    /// Deletes the service unless it is held. Answers the count it had.
    virtual std::int32_t remove() = 0;
    /// Called before anyone can find the service in the node.
    virtual void onRegistration(IRegistry* node) = 0;
    /// Called once nobody can find it there any more.
    virtual void onUnregistration(IRegistry* node) = 0;
};

/// Hears of services: from a registry node when they arrive, from the root when they go away.
class IServiceCallback {
public:
    virtual ~IServiceCallback() = default;
    virtual void onService(VN::IAbstractService* service) = 0;
};

/// A reference that the root fills with the service of a subscribed name.
class IServiceRef : public IServiceCallback {
public:
    virtual void assign(VN::IAbstractService* service) = 0;
};

/// The service as an `I`; null when there is none or it lacks that interface.
template <class I>
Pelon::Pointer<I> serviceCast(VN::IAbstractService* service)
{
    return service && service->hasInterface(I::id_) ? static_cast<I*>(service) : nullptr;
}

template <class I, class From>
Pelon::Pointer<I> serviceCast(Pelon::Pointer<From> const& service)
{
    return serviceCast<I>(service.get());
}

/// From an address as `KrComHandle` and the links give it.
template <class I>
Pelon::Pointer<I> serviceCast(std::uintptr_t address)
{
    return serviceCast<I>(Pelon::Pointer(reinterpret_cast<VN::IAbstractService*>(address)));
}

} // namespace kora
