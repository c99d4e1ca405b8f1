#pragma once

#include <cstddef>

namespace kora::Host {

/// Exempts memory of a PLC program from the thread sanitizer, for the rest of the process.
///
/// On a controller, PVs, the inputs and outputs of blocks and the screens' connection structures are
/// read and written by other tasks, by jobs and by an HMI without any lock: a program has none to
/// offer. Nothing else may be exempt, not even the `Internal` words of a block.
void shareUnlocked(void const* address, std::size_t size);

} // namespace kora::Host
