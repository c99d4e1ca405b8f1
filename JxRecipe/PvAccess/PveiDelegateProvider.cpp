#include "JxRecipe/PvAccess/PveiDelegateProvider.h"

#include "JxCmp/Primitives/ModuleStatic.h"
#include "Platform/Runtime/System.h"

#include <type_traits>

namespace kora::KrRecipe::PveiDelegateProvider {
namespace {

namespace Pvei = Runtime::Pvei;

template <class Function>
Function find(char const* name)
{
    void* function = nullptr;
    std::uint32_t attributes = 0;
    Runtime::SystemGotSearch(name, &function, &attributes);
    return reinterpret_cast<Function>(function);
}

template <class Function, class... Arguments>
auto call(Function function, Arguments... arguments)
{
    return function ? function(arguments...) : std::invoke_result_t<Function, Arguments...>();
}

/// Looked up once, so that the module stays with one back end for all its life.
struct KeptFunctions {
    Pvei::IterateElements iterateElements = find<Pvei::IterateElements>("pveiIterateElements");
    Pvei::GetName getName = find<Pvei::GetName>("pveiGetName");
};

} // namespace

bool isAvailable()
{
    return moduleStatic<KeptFunctions>().iterateElements != nullptr;
}

bool iterateElements(char const* name, Pvei::ElementCallback callback, void* context)
{
    return call(moduleStatic<KeptFunctions>().iterateElements, name, callback, context);
}

bool getName(PVELEM* element, char* buffer, std::uint32_t size)
{
    return call(moduleStatic<KeptFunctions>().getName, element, buffer, size);
}

PvType getType(PVELEM* element)
{
    return call(find<Pvei::GetType>("pveiGetType"), element);
}

PvType getBaseType(PVELEM* element)
{
    return call(find<Pvei::GetBaseType>("pveiGetBaseType"), element);
}

bool isEnum(PVELEM* element)
{
    return call(find<Pvei::IsEnum>("pveiIsEnum"), element);
}

std::uint32_t getSize(PVELEM* element)
{
    return call(find<Pvei::GetSize>("pveiGetSize"), element);
}

std::uintptr_t getAddr(PVELEM* element)
{
    return call(find<Pvei::GetAddr>("pveiGetAddr"), element);
}

bool isReferenceTo(PVELEM* element)
{
    return call(find<Pvei::IsReferenceTo>("pveiIsReferenceTo"), element);
}

std::uintptr_t const* getBaseAddrAndOffset(PVELEM* element, std::uint32_t* offset)
{
    return call(find<Pvei::GetBaseAddrAndOffset>("pveiGetBaseAddrAndOffset"), element, offset);
}

bool hasSubrange(PVELEM* element)
{
    return call(find<Pvei::HasSubrange>("pveiHasSubrange"), element);
}

void getSubrangeLimits(PVELEM* element, std::int32_t* lower, std::int32_t* upper)
{
    call(find<Pvei::GetSubrangeLimits>("pveiGetSubrangeLimits"), element, lower, upper);
}

bool enumGetNumericValue(PVELEM* element, char const* name, std::int32_t* value)
{
    return call(find<Pvei::EnumGetNumericValue>("pveiEnumGetNumericValue"), element, name, value);
}

bool iterateEnumValues(PVELEM* element, Pvei::EnumValueCallback callback, void* context)
{
    return call(find<Pvei::IterateEnumValues>("pveiIterateEnumValues"), element, callback, context);
}

} // namespace kora::KrRecipe::PveiDelegateProvider
