#pragma once

#include "Host/Com/OrderedSet.h"
#include "Host/Com/ServiceList.h"
#include "Platform/Model/IRegistry.h"

#include <atomic>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kora::Host {

/// The name is taken, the child has a place already, or the node is being disabled.
inline constexpr Status CANNOT_ADD{0xC0900502U};
inline constexpr Status NOT_IN_NODE{0xC0900503U};

/// A registry node. It lives as long as the controller; `RegistryState` tells what guards it.
///
/// `disable` takes the services one by one, the last added first, and goes no further while one is
/// held: later ones point into earlier ones, and the first keeps the node occupied to the end.
class Node final : public IRegistry {
public:
    Node(std::string name, RegistryState& state, ServiceList const& root);

    std::int32_t acquire() override { return ++count_; }
    void release() override { --count_; }
    std::uint32_t getClassification() const override { return SERVICE_VERSION; }
    char const* getInstanceName() const override { return name_.c_str(); }
    bool hasInterface(VN::IfIdentifierType const& id) const override { return id == IRegistry::id_; }

    Status disable() override;
    Pelon::Pointer<VN::IAbstractService> findService(char const* name, Search search) override;
    Status add(Pelon::Pointer<IService> const& service, IService* owner) override;
    Status add(Pelon::Pointer<IRegistry> const& child, IService* owner) override;
    Status removeService(IService& service) override;
    Status removeChild(Pelon::Pointer<IRegistry> const& child) override;
    void forEachService(VN::IfIdentifierType const& id, IServiceCallback& callback, Reach reach) override;
    Pelon::Pointer<IRegistry> getParent() override;
    Pelon::Pointer<IRegistry> getChild(char const* name) override;
    void registerCallback(IServiceCallback* callback) override;
    void unregisterCallback(IServiceCallback* callback) override;

    /// Tells this node's callbacks of a service that has arrived in `list`. The caller holds `changes`.
    void announce(IService& service, ServiceList const& list);
    /// The services that are listed or await deletion. The caller holds `changes`.
    std::size_t serviceCount() const { return services_.all().size() + (withdrawn_ ? 1 : 0); }

private:
    /// This node and all below it, each before its children.
    std::vector<Node*> subtree_();
    /// This node's services, those of its ancestors, those of the root.
    std::vector<ServiceList const*> visibleLists_() const;
    void tell_(IServiceCallback* callback, IService& service, ServiceList const& list) const;

    std::string const name_;
    RegistryState& state_;
    ServiceList const& root_;
    std::atomic<std::int32_t> count_ = 0;

    ServiceList services_;
    IService* withdrawn_ = nullptr; ///< Still held when it was to be deleted.
    Node* parent_ = nullptr;
    OrderedSet<Node> children_;
    std::unordered_map<std::string_view, Node*> childrenByName_;
    OrderedSet<IServiceCallback> callbacks_;
};

} // namespace kora::Host
