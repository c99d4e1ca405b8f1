/// A module's singletons. They live on the module's heap, so they must end before it does, and a
/// module that is constructed again must get new ones. Ordinary static objects do neither: a module
/// has none that needs a constructor or destructor run.
#pragma once

#include <atomic>
#include <mutex>

namespace kora {
namespace Internal {

struct StaticDestructor {
    void (*destroy)();
    StaticDestructor* earlier;
};

/// Held while a singleton is made, which may make others.
std::recursive_mutex& staticsMutex();
void atModuleExit(StaticDestructor& destructor);

} // namespace Internal

/// The module's one `T`, made on first use in any context.
template <class T>
T& moduleStatic()
{
    static constinit std::atomic<T*> object = nullptr;
    static constinit Internal::StaticDestructor destructor{[] { delete object.exchange(nullptr); }, nullptr};

    if (T* const existing = object)
        return *existing;
    std::lock_guard const lock(Internal::staticsMutex());
    if (!object) {
        object = new T;
        Internal::atModuleExit(destructor);
    }
    return *object;
}

/// Destroys the singletons, latest first. No other context may be running the module's code.
void destroyModuleStatics();

} // namespace kora
