/// What every module exports for the runtime's loader, which calls them from one context.
#pragma once

#include "Platform/IecTypes.h"

#include <cstdint>

namespace kora::Runtime {

/// The loader phases in which a module starts.
inline constexpr std::int32_t PHASE_BOOT = 1;
inline constexpr std::int32_t PHASE_INSTALL = 0x8000;

/// Sets the module up on the first call, then calls its init entry. Answers that entry's status.
KR_API std::int32_t moduleConstructor(std::int32_t phase);

/// For a loader without phases: as `moduleConstructor(PHASE_INSTALL)`, but only the first call acts.
KR_API std::int32_t moduleConstructorOnce();

KR_API void moduleCyclic();

/// Calls the exit entry and frees all that the module holds. By then the runtime has run or deleted
/// the module's jobs and dropped its services. The module may be constructed again afterwards.
KR_API std::int32_t moduleDestructor(std::int32_t phase);

} // namespace kora::Runtime
