/*
 * Implements critical sections with a recursive mutex: the thread that holds one may enter it
 * again and must leave it as often as it entered.
 */
#include "Platform/Runtime/CriticalSections.h"

#include "Host/Runtime/System.h"

#include <mutex>

namespace kora::Runtime {

struct CriticalSection {
    std::recursive_mutex mutex;
};

std::int32_t ZvkCreateCriticalSection(char const* /*name*/, CriticalSection** section)
{
    Host::System* system = Host::System::currentIfAny();
    // Taking the error resets it to 0, so one request fails and the next succeeds.
    std::int32_t const error =
        system ? system->nextCriticalSectionError.exchange(0, std::memory_order_relaxed) : 0;
    *section = error == 0 ? new CriticalSection : nullptr;
    return error;
}

void ZvkEnterCriticalSection(CriticalSection* section)
{
    section->mutex.lock();
}

void ZvkLeaveCriticalSection(CriticalSection* section)
{
    section->mutex.unlock();
}

void ZvkDeleteCriticalSection(CriticalSection* section)
{
    delete section;
}

} // namespace kora::Runtime
