#pragma once

#include "JxData/Columns/ProcessVariable.h"

namespace kora::KrData {

/// Walks a PV and makes a column of each scalar in it, in the order of the walk. Members of the types
/// from LWORD on are passed over.
///
/// Answers `REGISTRATION_FAILED` when a part of the PV cannot be located or recorded, when none is left,
/// and when the heap cannot hold the columns. Touches no recorder, so it needs no lock.
Status createColumns(PvRegisterable const& pv, InfoProvider const& info, Columns& columns);

} // namespace kora::KrData
