/// How a scalar of each IEC type gets into a recipe and back.
#pragma once

#include "JxRecipe/Parameters/Parameter.h"
#include "JxRecipe/PvAccess/PvAccess.h"

namespace kora::KrRecipe {

inline constexpr Status TYPE_MISMATCH{0x809008A3U};
inline constexpr Status VALUE_OUT_OF_RANGE{0x809008A4U};
inline constexpr Status TEXT_TOO_LONG{0x809008A5U};
/// A text is no valid UTF-8 or UTF-16.
inline constexpr Status TEXT_MALFORMED{0x809008A7U};

/// Both answer a status for the caller to report, or 0. A value that they refuse goes nowhere.
struct ValueTransfer {
    PvType type;
    Status (*save)(PvInfo const& pv, char const* name, IParameterWriter& writer);
    /// A value that does not convert has been reported already, and answers 0.
    Status (*load)(PvInfo const& pv, IParameterValue& value);
};

/// Null for a type that recipes do not carry, such as the 64-bit integers.
ValueTransfer const* findTransfer(PvType type);

} // namespace kora::KrRecipe
