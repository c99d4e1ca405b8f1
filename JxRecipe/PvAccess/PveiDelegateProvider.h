/// The runtime's optional element iteration: see Platform/Runtime/PvElements.h. A function that the
/// runtime does not offer answers false, 0 or null, and leaves its outputs alone.
#pragma once

#include "JxRecipe/PvAccess/ParameterVisitor.h"
#include "Platform/Runtime/PvElements.h"

namespace kora::KrRecipe::PveiDelegateProvider {

using Runtime::PVELEM;

bool isAvailable();
bool iterateElements(char const* name, Runtime::Pvei::ElementCallback callback, void* context);
bool getName(PVELEM* element, char* buffer, std::uint32_t size);
PvType getType(PVELEM* element);
PvType getBaseType(PVELEM* element);
bool isEnum(PVELEM* element);
std::uint32_t getSize(PVELEM* element);
std::uintptr_t getAddr(PVELEM* element);
bool isReferenceTo(PVELEM* element);
std::uintptr_t const* getBaseAddrAndOffset(PVELEM* element, std::uint32_t* offset);
bool hasSubrange(PVELEM* element);
void getSubrangeLimits(PVELEM* element, std::int32_t* lower, std::int32_t* upper);
bool enumGetNumericValue(PVELEM* element, char const* name, std::int32_t* value);
bool iterateEnumValues(PVELEM* element, Runtime::Pvei::EnumValueCallback callback, void* context);

} // namespace kora::KrRecipe::PveiDelegateProvider
