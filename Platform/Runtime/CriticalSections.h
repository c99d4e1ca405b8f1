/// Mutual exclusion between contexts. The holder of a section may enter it again.
#pragma once

#include "Platform/IecTypes.h"

#include <cstdint>

namespace kora::Runtime {

struct CriticalSection;

/// Answers 0 or the number of an error. `name` may be null.
KR_API std::int32_t ZvkCreateCriticalSection(char const* name, CriticalSection** section);
KR_API void ZvkEnterCriticalSection(CriticalSection* section);
KR_API void ZvkLeaveCriticalSection(CriticalSection* section);
KR_API void ZvkDeleteCriticalSection(CriticalSection* section);

} // namespace kora::Runtime
