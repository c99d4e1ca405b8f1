/// Putting a component into the registry and taking it out again, in the deferred context.
#pragma once

#include "JxCmp/Component/ComponentInterfaces.h"
#include "JxCmp/Log/Log.h"
#include "Platform/IecTypes.h"

#include <cstdint>

namespace kora::Internal {

inline constexpr char const* ACTIVATION_SOURCE = "kora.Component.Activate";
inline constexpr char const* TEARDOWN_SOURCE = "kora.Component.Disable";

/// Places the component by its type, activates it and connects its faceplate. After an error nothing
/// of it is left; after a warning it is active.
Status activateComponent(IActivateComponent& activator, IComponentProxy& proxy, KrComIdentType const* link,
                         std::uintptr_t blockAddress);

/// Drops what a component of this type has in the registry. False asks to be called again.
bool vacate(IRegistry& node, ComponentType::Enum type);

// These only log a failure.
void tryRemoveFromParent(IRegistry& child, Log::Origin origin = TEARDOWN_SOURCE);
void connectFaceplate(char const* instanceName, WebHandler handler, std::uintptr_t blockAddress,
                      Log::Origin origin);
void disconnectFaceplate(char const* instanceName, Log::Origin origin);

} // namespace kora::Internal
