/// IEC values as text. Each function writes a terminated text into `size` bytes.
#pragma once

#include "Platform/IecTypes.h"

#include <cstdint>

namespace kora::Runtime {

KR_API void iec_bool2str(std::uint8_t value, char* text, std::uint32_t size);
KR_API void iec_date2str(std::uint32_t seconds, char* text, std::uint32_t size);
KR_API void iec_dt2str(std::uint32_t seconds, char* text, std::uint32_t size);
KR_API void iec_time2str(std::int32_t milliseconds, char* text, std::uint32_t size);
KR_API void iec_tod2str(std::uint32_t milliseconds, char* text, std::uint32_t size);

} // namespace kora::Runtime
