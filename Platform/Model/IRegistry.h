#pragma once

#include "Platform/Model/IService.h"
#include "Platform/Status.h"

#include <cstdint>

namespace kora {

/// A node of the service registry: what a block's link names, or a child of such a node. A node
/// outlives the blocks that work on it.
///
/// A cyclic task may look up and enumerate; neither waits for a change under way. Changes, and the
/// callbacks that they cause, are made in the deferred context, one at a time.
class IRegistry : public VN::IAbstractService {
public:
    static constexpr VN::IfIdentifierType id_{0x00300002, 0xACA8440D};

    enum class Search : std::uint32_t {
        Upward = 0, ///< This node, then its ancestors and the root.
        ThisNode = 1,
    };

    enum class Reach : std::uint32_t {
        ThisNode = 0,
        Descendants = 1, ///< This node and all below it.
    };

    /// Withdraws the node's own services, and deletes each once nobody holds it. Answers 0 when all
    /// are gone; anything else asks to be called again. Children and callbacks stay.
    virtual Status disable() = 0;

    virtual Pelon::Pointer<VN::IAbstractService> findService(char const* name, Search search) = 0;

    /// On success the node owns the service; on failure the caller still does.
    virtual Status add(Pelon::Pointer<IService> const& service, IService* owner) = 0;
    virtual Status add(Pelon::Pointer<IRegistry> const& child, IService* owner) = 0;

    /// Withdraws one service and hands it back to the caller, undeleted.
    virtual Status removeService(IService& service) = 0;
    virtual Status removeChild(Pelon::Pointer<IRegistry> const& child) = 0;

    /// Reports each service with the interface, held for the time of the callback, before it returns.
    virtual void forEachService(VN::IfIdentifierType const& id, IServiceCallback& callback, Reach reach) = 0;

    /// Null at the top.
    virtual Pelon::Pointer<IRegistry> getParent() = 0;
    virtual Pelon::Pointer<IRegistry> getChild(char const* name) = 0;

    /// Reports the services of this node, its ancestors and the root: those present at once, others
    /// as they arrive.
    virtual void registerCallback(IServiceCallback* callback) = 0;
    /// On return the callback is not running and is not called again. Ignores one it does not know.
    virtual void unregisterCallback(IServiceCallback* callback) = 0;
};

/// The second word of a link whose first word is `node`.
constexpr std::uintptr_t linkCheckWord(std::uintptr_t node)
{
    return node ^ IRegistry::id_.hash;
}

/// Makes registry nodes, and keeps them for reuse under their names.
class IRegistryFactory : public IService {
public:
    static constexpr VN::IfIdentifierType id_{SERVICE_VERSION, 0xB6E498CC};
    static constexpr char const* NAME = "kora.Com.Factory";

    virtual Pelon::Pointer<IRegistry> find(char const* name) = 0;
    /// `forComponent` tells that a component is going to occupy the node. Null on failure.
    virtual Pelon::Pointer<IRegistry> create(char const* name, bool forComponent) = 0;
    /// Takes back a node that its user could not place.
    virtual void giveBack(Pelon::Pointer<IRegistry> const& node) = 0;
};

} // namespace kora
