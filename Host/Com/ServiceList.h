#pragma once

#include "Host/Com/Watchers.h"
#include "Platform/Model/IRegistry.h"

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace kora::Host {

/// What the root and all nodes share. The locks are taken in the order of the members.
struct RegistryState {
    /// Serialises changes together with the calls into modules that they cause, which may come back
    /// and may do file work. No task takes it.
    std::recursive_mutex changes;
    Watchers watchers;
    /// Guards the lists of services, children and callbacks for those who do not hold `changes`.
    /// Under it, no more of a service is called than `acquire`.
    std::mutex lists;
};

using Services = std::vector<Pelon::Pointer<IService>>;

/// The services of one node or of the root, in the order of their addition. Any context may read it;
/// whoever changes it holds `changes`.
class ServiceList {
public:
    /// `node` is null for the root.
    ServiceList(RegistryState& state, IRegistry* node) : state_(state), node_(node) {}

    Pelon::Pointer<IService> find(std::string_view name) const;
    Services all() const;
    bool contains(IService const& service) const;
    /// The service added last; null when the list is empty.
    IService* last() const;

    void add(IService& service);
    /// Unlists the service, then tells the watchers, then the service itself. Does not delete it.
    void withdraw(IService& service);

private:
    struct Entry {
        std::string name;
        IService* service;
    };

    RegistryState& state_;
    IRegistry* const node_;
    std::vector<Entry> entries_;
};

} // namespace kora::Host
