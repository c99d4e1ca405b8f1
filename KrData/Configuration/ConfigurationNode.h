/// The registry node of a configuration block: a child of its link's node that only bears the name of
/// its faceplate. The deferred context makes and dissolves it.
#pragma once

#include "Platform/IecTypes.h"
#include "Platform/Model/IFunction.h"
#include "Platform/Model/IRegistry.h"

#include <cstdint>
#include <string>

namespace kora::Internal {

struct ConfigurationNode {
    /// Adds the node, named after the link's node and the PV at `variable`.
    Status create(KrComIdentType const* link, std::uintptr_t variable);

    std::string configName; ///< The name of the link's node.
    std::string instanceName;
    IRegistry* node = nullptr;
};

/// Disconnects the faceplate and removes the node, over as many runs as it takes.
class ConfigurationRecycler final : public IFunction {
public:
    explicit ConfigurationRecycler(ConfigurationNode const& place) : place_(place) {}

    Status execute() override;

private:
    ConfigurationNode const& place_;
    bool faceplateRemoved_ = false;
};

} // namespace kora::Internal
