/// The recipes' way to the PVs: through the runtime's element iteration where it is offered, else
/// through its plain PV functions. Both serve the caller's context and give the same recipe files.
#pragma once

#include "JxRecipe/PvAccess/ParameterVisitor.h"

namespace kora::KrRecipe {

inline constexpr Status PV_NOT_LOCATED{0x809008A1U};
inline constexpr Status PV_TYPE_UNSUPPORTED{0x809008A8U};
/// The PV lies behind a reference that points nowhere.
inline constexpr Status NULL_REFERENCE{0xC09008BBU};

/// The source of the log events about PVs.
inline constexpr char const* PV_LOG_SOURCE = "KrRecipe";

struct PvInfo {
    std::uintptr_t address = 0;
    PvType type = PvType::Other;
    std::uint32_t size = 0;
};

namespace PvAccess {

/// Visits every scalar of the PV. What cannot be located is logged before the visitor hears of it.
void walk(char const* pvName, IParameterVisitor& visitor);

/// Finds one scalar. A structure or an array is found too, but has neither type nor size.
Status getPvInfo(char const* name, PvInfo& info);

} // namespace PvAccess
} // namespace kora::KrRecipe
