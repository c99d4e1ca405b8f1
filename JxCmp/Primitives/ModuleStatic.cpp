/*
 * Keeps the module's singletons in a list, newest first, so that each is destroyed before those
 * finished earlier.
 */
#include "JxCmp/Primitives/ModuleStatic.h"

#include <utility>

namespace kora {
namespace {

std::recursive_mutex mutex;
Internal::StaticDestructor* latest = nullptr;

} // namespace

std::recursive_mutex& Internal::staticsMutex()
{
    return mutex;
}

void Internal::atModuleExit(StaticDestructor& destructor)
{
    destructor.earlier = std::exchange(latest, &destructor);
}

void destroyModuleStatics()
{
    // Unlinked before it is destroyed, so a singleton made meanwhile is still found.
    while (latest)
        std::exchange(latest, latest->earlier)->destroy();
}

} // namespace kora
