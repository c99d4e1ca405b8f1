/// The files in a device's top folder. The calls wait while the runtime is busy, so they belong to the
/// deferred context and idle time.
#pragma once

#include "Platform/Runtime/Files.h"

#include <llvm/ADT/STLFunctionalExtras.h>

namespace kora::Storage {

/// Hands each entry to `visit`, in the order that the directory delivers them. A failed call ends the walk
/// and fails it; the folder is closed in any case.
Status forEachEntry(char const* device, llvm::function_ref<void(Runtime::DirectoryEntry const&)> visit);

} // namespace kora::Storage
