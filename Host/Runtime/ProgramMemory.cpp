#include "Host/Runtime/ProgramMemory.h"

/// Defined only in a process that runs under the thread sanitizer.
extern "C" __attribute__((weak)) void AnnotateBenignRaceSized(char const* file, int line,
                                                              void const volatile* address, std::size_t size,
                                                              char const* description);

namespace kora::Host {

void shareUnlocked(void const* address, std::size_t size)
{
    if (AnnotateBenignRaceSized && size > 0)
        AnnotateBenignRaceSized(__FILE__, __LINE__, address, size, "memory of a PLC program");
}

} // namespace kora::Host
