#pragma once

#include "Host/Runtime/Current.h"
#include "Host/Runtime/Journal.h"
#include "Platform/Runtime/System.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace kora::Host {

/// An entry of the controller's logbook.
struct Warning {
    std::uint16_t number; ///< 0 for a module's report that it cannot start.
    Status status;
    std::string text;

    friend bool operator==(Warning const&, Warning const&) = default;
};

/// What the controller tells the modules about itself. A program may change it at any time, except
/// for the service mode, which counts when a module is loaded.
class System : public Current<System> {
public:
    Journal<Warning> logbook;

    /// What `MEMInfo` reports, in bytes.
    std::atomic<std::uint32_t> freeMemory = 256U << 20;
    std::atomic<bool> offersPageAllocator = true;
    /// Neither allocator has memory for a module's heap.
    std::atomic<bool> refusesMemory = false;
    /// Unless 0, the next creation of a critical section fails with this number.
    std::atomic<std::int32_t> nextCriticalSectionError = 0;

    void setServiceMode(bool on) { anchor_.serviceMode = on; }
    Runtime::Anchor const* const* anchorAddress() const { return &anchorAddress_; }

private:
    Runtime::Anchor anchor_{};
    Runtime::Anchor const* anchorAddress_ = &anchor_;
};

} // namespace kora::Host
