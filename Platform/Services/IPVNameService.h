#pragma once

#include "Platform/Model/IService.h"
#include "Platform/Status.h"

#include <cstdint>

namespace kora {

class IPVNameService : public IService {
public:
    static constexpr VN::IfIdentifierType id_{SERVICE_VERSION, 0x1A527475};
    static constexpr char const* NAME = "kora.Com.PVName";

    /// Writes the terminated name of the outermost PV that starts at `address`, or answers a negative
    /// status. `reserved` is 0 and `fullName` is true.
    virtual Status getName(char* buffer, std::uint32_t size, std::uintptr_t address, std::uint32_t reserved,
                           bool fullName) = 0;
};

} // namespace kora
