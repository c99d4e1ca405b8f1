/*
 * Walks a variable down to its leaves and calls back with an element for each, which the other
 * functions then answer questions about. `findElementFunction` hands these functions out by name,
 * and `iterateElements` is where elements come from. An element exists only during its callback,
 * so a caller must copy what it wants to keep.
 */
#include "Host/Variables/ElementIteration.h"

#include "Host/Runtime/Text.h"
#include "Host/Variables/Variables.h"
#include "Platform/Runtime/PvElements.h"

#include <charconv>

struct kora::Runtime::PVELEM {
    Host::Place place;
    // A view into the name that the iteration goes on changing, so it is valid only during the
    // callback.
    std::string_view name;
};

namespace kora::Host {

using Runtime::PVELEM;
namespace Pvei = Runtime::Pvei;

namespace {

// Goes through arrays and structures recursively. All levels share one name: each appends its
// part, visits the element and cuts the name back to its former length.
class Iteration {
public:
    Iteration(Pvei::ElementCallback callback, void* context) : callback_(callback), context_(context) {}

    /// Answers whether the iteration goes on.
    bool visit(Place const& place)
    {
        Type const& type = place.type();
        if (type.isLeaf()) {
            PVELEM element{place, name_};
            // False from the callback passes up through all levels and ends the whole iteration.
            return callback_(&element, context_);
        }
        return type.kind == Type::Kind::Array ? visitElements_(place) : visitMembers_(place);
    }

private:
    bool visitElements_(Place const& array)
    {
        // `PV_ninfo` cannot tell an array of one scalar from that scalar, and both views must agree.
        if (array.type().dimension == 1 && array.type().element->isLeaf())
            return visit(array.element(0));

        std::size_t const length = name_.size();
        for (std::uint32_t index = 0; index < array.type().dimension; ++index) {
            // Room for the brackets and the ten digits of the largest index. The text is not
            // terminated, so its length is passed on: index 12 gives "[12]" with a length of 4.
            char text[16] = "[";
            char* end = std::to_chars(text + 1, std::end(text) - 1, index).ptr;
            *end = ']';
            name_.append(text, end + 1 - text);
            if (!visit(array.element(index)))
                return false;
            name_.resize(length);
        }
        return true;
    }

    bool visitMembers_(Place const& structure)
    {
        std::size_t const length = name_.size();
        for (Member const& member : structure.type().members) {
            // Names are relative to the variable, so the first member has no dot before it:
            // "axis[2].speed". A variable that is itself a leaf has an empty name.
            name_.append(length == 0 ? "" : ".").append(member.name);
            if (!visit(structure.member(member)))
                return false;
            name_.resize(length);
        }
        return true;
    }

    Pvei::ElementCallback const callback_;
    void* const context_;
    std::string name_;
};

bool iterateElements(char const* name, Pvei::ElementCallback callback, void* context)
{
    auto const place = Variables::current().find(orEmpty(name));
    if (place)
        Iteration(callback, context).visit(*place);
    // Tells whether the variable exists, not whether the callback stopped early.
    return place.has_value();
}

bool getName(PVELEM* element, char* buffer, std::uint32_t size)
{
    return copyText(element->name, buffer, size);
}

/// A subrange is a derived type.
PvType getType(PVELEM* element)
{
    return element->place.type().subrange ? PvType::Other : element->place.type().code;
}

PvType getBaseType(PVELEM* element)
{
    // Gives the underlying type even for a subrange, where `getType` answers `Other`.
    return element->place.type().code;
}

bool isEnum(PVELEM* element)
{
    return element->place.type().kind == Type::Kind::Enumeration;
}

std::uint32_t getSize(PVELEM* element)
{
    return element->place.type().size;
}

std::uintptr_t getAddr(PVELEM* element)
{
    // A reference answers 0 here; its target is reached through `getBaseAddrAndOffset`.
    return element->place.reference() ? 0 : element->place.address();
}

bool isReferenceTo(PVELEM* element)
{
    return element->place.reference() != nullptr;
}

/// Null while the reference is, so that no caller adds an offset to nothing.
std::uintptr_t const* getBaseAddrAndOffset(PVELEM* element, std::uint32_t* offset)
{
    Place const& place = element->place;
    // The offset is written in either case, and is 0 while the reference points nowhere.
    bool const bound = place.reference() && place.address() != 0;
    *offset = bound ? place.offset() : 0;
    return bound ? static_cast<std::uintptr_t const*>(place.reference()) : nullptr;
}

bool hasSubrange(PVELEM* element)
{
    return element->place.type().subrange.has_value();
}

void getSubrangeLimits(PVELEM* element, std::int32_t* lower, std::int32_t* upper)
{
    // Without a subrange both limits keep their values, so `hasSubrange` should be asked first.
    if (auto const& subrange = element->place.type().subrange) {
        *lower = subrange->lower;
        *upper = subrange->upper;
    }
}

bool enumGetNumericValue(PVELEM* element, char const* name, std::int32_t* value)
{
    // The value is written only when the name is found.
    for (Enumerator const& enumerator : element->place.type().enumerators) {
        if (enumerator.name == orEmpty(name)) {
            *value = enumerator.value;
            return true;
        }
    }
    return false;
}

bool iterateEnumValues(PVELEM* element, Pvei::EnumValueCallback callback, void* context)
{
    for (Enumerator const& enumerator : element->place.type().enumerators)
        if (!callback(enumerator.name.c_str(), enumerator.value, context))
            break;
    // Stopping early does not change the answer, which only says whether the element is an
    // enumeration.
    return isEnum(element);
}

struct Function {
    std::string_view name;
    void* address;
};

// The caller names the signature, so a function that does not match it fails to compile. After the
// cast to `void*` nothing could check that any more.
template <class Signature>
Function offer(std::string_view name, Signature function)
{
    return {name, reinterpret_cast<void*>(function)};
}

Function const FUNCTIONS[] = {
    offer<Pvei::IsReferenceTo>("pveiIsReferenceTo", isReferenceTo),
    offer<Pvei::GetAddr>("pveiGetAddr", getAddr),
    offer<Pvei::GetSize>("pveiGetSize", getSize),
    offer<Pvei::GetType>("pveiGetType", getType),
    offer<Pvei::GetName>("pveiGetName", getName),
    offer<Pvei::IterateElements>("pveiIterateElements", iterateElements),
    offer<Pvei::GetBaseType>("pveiGetBaseType", getBaseType),
    offer<Pvei::IsEnum>("pveiIsEnum", isEnum),
    offer<Pvei::GetBaseAddrAndOffset>("pveiGetBaseAddrAndOffset", getBaseAddrAndOffset),
    offer<Pvei::HasSubrange>("pveiHasSubrange", hasSubrange),
    offer<Pvei::GetSubrangeLimits>("pveiGetSubrangeLimits", getSubrangeLimits),
    offer<Pvei::EnumGetNumericValue>("pveiEnumGetNumericValue", enumGetNumericValue),
    offer<Pvei::IterateEnumValues>("pveiIterateEnumValues", iterateEnumValues),
};

} // namespace

// Null for an unknown name, and for every name while the current variables do not offer the
// iteration.
void* findElementFunction(std::string_view name)
{
    if (Variables::current().offersElementIteration)
        for (Function const& function : FUNCTIONS)
            if (function.name == name)
                return function.address;
    return nullptr;
}

} // namespace kora::Host
