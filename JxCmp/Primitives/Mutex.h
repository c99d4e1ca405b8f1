#pragma once

#include "Platform/Runtime/CriticalSections.h"

namespace VN::Core {

/// A recursive lock over a critical section of the runtime, for use with `std::lock_guard`.
class Mutex {
public:
    /// Throws `VN::RuntimeException` when the runtime has no section to give.
    explicit Mutex(char const* name = nullptr);
    ~Mutex();
    Mutex(Mutex const&) = delete;
    Mutex& operator=(Mutex const&) = delete;

    void lock() { kora::Runtime::ZvkEnterCriticalSection(section_); }
    void unlock() { kora::Runtime::ZvkLeaveCriticalSection(section_); }

private:
    kora::Runtime::CriticalSection* section_ = nullptr;
};

} // namespace VN::Core
