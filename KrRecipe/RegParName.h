#pragma once

#include "Platform/Model/IRegistry.h"
#include "Platform/Status.h"

#include <string>

namespace kora {

/// The name of a parameter block's node: its link node's name, ".", and the PV name with "_" for ":".
/// Fails with `PV_NAME_NULL` for a null PV name, and leaves `name` alone then.
Status createRegParName(IRegistry& linkNode, char const* pvName, std::string& name);

} // namespace kora
