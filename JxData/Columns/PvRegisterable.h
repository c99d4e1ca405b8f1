#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kora::KrData {

/// Tells the users of a recorder apart. Only ever compared.
using Registrant = void const*;

/// A PV as a user wants it recorded, or one of the scalars that it consists of.
struct PvRegisterable {
    std::string name;
    std::string unit;
    std::string description;
    float scaling = 1;
    Registrant registrant = nullptr;
    std::optional<std::int32_t> index = std::nullopt; ///< Of an element in an array of scalars.
};

} // namespace kora::KrData
