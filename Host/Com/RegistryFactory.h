#pragma once

#include "Host/Com/ComService.h"
#include "Platform/Model/ServiceBase.h"

#include <mutex>
#include <string>
#include <unordered_map>

namespace kora::Host {

/// Any context that may change the registry may call it.
class RegistryFactory : public ServiceBase<IRegistryFactory> {
public:
    explicit RegistryFactory(ComService& com) : ServiceBase(NAME), com_(com) {}

    Pelon::Pointer<IRegistry> find(char const* name) override;
    /// Refuses a name that is empty or taken.
    Pelon::Pointer<IRegistry> create(char const* name, bool forComponent) override;
    /// Every node is kept for reuse in any case.
    void giveBack(Pelon::Pointer<IRegistry> const& /*node*/) override {}

private:
    ComService& com_;
    std::mutex mutex_;
    std::unordered_map<std::string, Node*> nodes_;
};

} // namespace kora::Host
