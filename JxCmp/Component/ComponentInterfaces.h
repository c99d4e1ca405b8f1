/// What activation and teardown, which know no block type, ask of a component.
#pragma once

#include "Platform/Model/IRegistry.h"
#include "Platform/Services/IFaceplateService.h"

namespace kora {

/// Where in the registry a component lives.
struct ComponentType {
    enum Enum {
        Exclusive = 0, ///< Occupies the link's node, and has the configuration of that name.
        Shared = 1,    ///< Attaches to the link's node without occupying it.
        Child = 2,     ///< Occupies a node of its own below the link's node.
    };
};

/// Marks a node as occupied by a component.
class IComponentService : public IService {
public:
    static constexpr VN::IfIdentifierType id_{SERVICE_VERSION, 0x871288B9};
    static constexpr char const* NAME = "kora.Component.Service";

    virtual bool isActive() const = 0;
};

namespace Internal {

class IComponentProxy {
public:
    virtual void serviceLocated(VN::IAbstractService* service) = 0;
    virtual bool onBeforeShutdown() = 0;
    virtual bool isActive() const = 0;
    virtual void setActive(bool active) = 0;
    virtual ~IComponentProxy() = default;
};

class IActivateComponent {
public:
    virtual Status activate(IRegistry& node) = 0;
    virtual ComponentType::Enum type() const = 0;
    virtual char const* typeName() const = 0;
    virtual Status createInstanceName(IRegistry& linkNode) = 0;
    virtual char const* instanceName() const = 0;
    virtual WebHandler webHandler() const = 0;
    /// The activation has failed, but a service of the node is still held: the component has to stay
    /// alive until `vacate` succeeds.
    virtual void vacateLater(IRegistry& node) = 0;
    virtual ~IActivateComponent() = default;
};

} // namespace Internal
} // namespace kora
