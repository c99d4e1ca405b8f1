/// What the loader's entries need of the module that they are compiled into.
#pragma once

#include "JxCmp/Library/KrLibraryInfo.h"

#include <cstdint>

namespace kora {

struct ModuleDefinition {
    /// Makes the singletons that must not wait for their first use. May be null.
    void (*initialiseStatics)();
    std::int32_t (*init)(std::int32_t phase);
    std::int32_t (*exit)(std::int32_t phase);
};

/// Each module defines it.
extern ModuleDefinition const MODULE;

namespace Library {

/// Registers the table that the build generates for this module.
KrLibraryInfo const* registerInfo();

} // namespace Library

/// The heap behind `new` and `malloc` in this module.
namespace ModuleHeap {

bool reserve();
void release();

} // namespace ModuleHeap
} // namespace kora
