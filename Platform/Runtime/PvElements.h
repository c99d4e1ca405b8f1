/// The optional element iteration. `SystemGotSearch` finds each function under the name of its type
/// here, with "pvei" in front: "pveiIterateElements", "pveiGetName", and so on.
#pragma once

#include "Platform/Runtime/Variables.h"

#include <cstdint>

namespace kora::Runtime {

/// One scalar of a PV; valid only during the callback that receives it.
struct PVELEM;

namespace Pvei {

/// Answers false to end the iteration.
using ElementCallback = bool (*)(PVELEM* element, void* context);
using EnumValueCallback = bool (*)(char const* name, std::int32_t value, void* context);

/// Yields every scalar of the PV in declaration order. Answers false when there is no such PV.
using IterateElements = bool (*)(char const* name, ElementCallback callback, void* context);
/// The name relative to the iterated PV: empty for the PV itself, else like `a[3].x` or `[2]`.
/// Answers false when it does not fit.
using GetName = bool (*)(PVELEM* element, char* buffer, std::uint32_t size);
/// `PvType::Other` for an enumeration or a derived type.
using GetType = PvType (*)(PVELEM* element);
using GetBaseType = PvType (*)(PVELEM* element);
using IsEnum = bool (*)(PVELEM* element);
using GetSize = std::uint32_t (*)(PVELEM* element);
using GetAddr = std::uintptr_t (*)(PVELEM* element);
/// The element lies behind a reference; its address comes from `GetBaseAddrAndOffset`.
using IsReferenceTo = bool (*)(PVELEM* element);
/// Answers where the reference's current target address is stored.
using GetBaseAddrAndOffset = std::uintptr_t const* (*)(PVELEM* element, std::uint32_t* offset);
using HasSubrange = bool (*)(PVELEM* element);
using GetSubrangeLimits = void (*)(PVELEM* element, std::int32_t* lower, std::int32_t* upper);
using EnumGetNumericValue = bool (*)(PVELEM* element, char const* name, std::int32_t* value);
using IterateEnumValues = bool (*)(PVELEM* element, EnumValueCallback callback, void* context);

} // namespace Pvei
} // namespace kora::Runtime
