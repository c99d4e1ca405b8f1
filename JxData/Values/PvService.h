#pragma once

#include "Platform/Runtime/Variables.h"

#include <cstdint>

namespace kora::KrData {

/// What the runtime knows of one PV.
class PvService {
public:
    /// The type of a name that is no PV.
    static constexpr Runtime::PvType NOT_FOUND{99};

    /// Looks up the type. `name` must outlive the object.
    explicit PvService(char const* name);

    Runtime::PvType getType() const { return type_; }
    /// Of the whole PV, in bytes.
    std::uint32_t getLength() const { return length_; }
    std::uint32_t getDimension() const { return dimension_; }

    /// The address is 0 after a failure.
    Status getAddress(std::uintptr_t& address) const;

private:
    char const* name_;
    Runtime::PvType type_ = NOT_FOUND;
    std::uint32_t length_ = 0;
    std::uint32_t dimension_ = 0;
};

} // namespace kora::KrData
