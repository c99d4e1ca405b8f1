#include "Host/Com/RegistryFactory.h"

namespace kora::Host {

Pelon::Pointer<IRegistry> RegistryFactory::find(char const* name)
{
    if (!name)
        return nullptr;
    std::lock_guard lock(mutex_);
    auto const found = nodes_.find(name);
    return found == nodes_.end() ? nullptr : found->second;
}

Pelon::Pointer<IRegistry> RegistryFactory::create(char const* name, bool /*forComponent*/)
{
    if (!name || *name == '\0')
        return nullptr;
    Node& node = com_.makeNode(name);
    std::lock_guard lock(mutex_);
    return nodes_.emplace(name, &node).second ? &node : nullptr;
}

} // namespace kora::Host
