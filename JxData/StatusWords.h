/// The recorder's status words.
#pragma once

#include "JxCmp/StatusWords.h"

namespace kora::KrData {

// Of the runtime.
inline constexpr Status INVALID_ARGUMENT{0x80000008U};
inline constexpr Status NO_FREE_OBJECT_NAME{0xC000507CU};
inline constexpr Status DEVICE_UNUSABLE{0xC000513EU};

// Internal: answered between the layers, and logged.
inline constexpr Status PV_TYPE_NOT_SUPPORTED{0x8090089DU};
inline constexpr Status PV_NOT_LOCATED{0x8090089EU};
inline constexpr Status REPORT_TEXT_OVERFLOW{0xC0900D49U};
inline constexpr Status TYPE_NOT_RECORDABLE{0xC0900D4DU};
inline constexpr Status NO_SAVE_INTERVAL_POSSIBLE{0xC0900D4EU};
inline constexpr Status POWER_FAIL_BUFFER_UNUSABLE{0xC0900D50U};
inline constexpr Status FILE_NAME_NOT_GENERATED{0xC0900D51U};
inline constexpr Status REPORT_NOT_CREATED{0xC0900D52U};

// Shown by the blocks.
inline constexpr Status REGISTRATION_FAILED{0xC092C000U};
inline constexpr Status NO_PV_REGISTERED{0xC092C001U};
inline constexpr Status PV_NAME_MISSING{0xC092C003U};
inline constexpr Status PV_ALREADY_REGISTERED{0xC092C004U};
inline constexpr Status FILE_SYSTEM_FAILED{0xC092C005U};
inline constexpr Status SAMPLING_TIME_ADJUSTED{0x8092C006U};
inline constexpr Status INVALID_FILE_DEVICE{0xC092C007U};
inline constexpr Status RECORDER_NOT_FOUND{0xC092C008U};
inline constexpr Status SAVE_INTERVAL_ADJUSTED{0x8092C009U};
inline constexpr Status RECORDING_FAILED{0xC092C00AU};
inline constexpr Status SAMPLING_TIME_NO_MULTIPLE{0x8092C00BU};
inline constexpr Status WAITING_FOR_RECORDER{0x4092C00CU};
inline constexpr Status INVALID_LIMITS{0xC092C011U};

} // namespace kora::KrData
