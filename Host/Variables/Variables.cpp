/*
 * Keeps the declared PVs and answers lookups by name and by address. byName_ owns the variables,
 * while byAddress_ holds plain pointers to them, so both must change together. find walks a path
 * such as a member or an index down to a Place, and at goes the other way, from an address to a
 * name. The PV_ functions resolve their name through find on the current registry and translate
 * the outcome into an Answer. Lookups take no lock.
 */
#include "Host/Variables/Variables.h"

#include "Host/Runtime/ProgramMemory.h"
#include "Host/Runtime/Text.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace kora::Host {
namespace {

/// Both spellings of a global come to the same key.
std::string_view keyOf(std::string_view name)
{
    // "::gOven" becomes "gOven", but "::Task:name" has a further colon at position 6 and stays
    // whole.
    return name.starts_with("::") && name.find(':', 2) == std::string_view::npos ? name.substr(2) : name;
}

/// Takes the identifier off the front of `rest`.
std::string_view takeIdentifier(std::string_view& rest)
{
    auto const end = std::find_if(rest.begin(), rest.end(), [](char c) { return c == '.' || c == '['; });
    std::string_view const identifier(rest.data(), end - rest.begin());
    rest.remove_prefix(identifier.size());
    return identifier;
}

/// Takes `.member` or `[index]` off the front of `rest` and moves `place` there, if there is one.
bool stepInto(Place& place, std::string_view& rest)
{
    // `rest` must not be empty. After a failure `place` and `rest` may be half advanced, so the
    // caller drops both.
    Type const& type = place.type();
    char const separator = rest.front();
    rest.remove_prefix(1);

    // Only structures fill membersByName, so a member of a scalar or an array is simply not found.
    if (separator == '.') {
        auto const found = type.membersByName.find(takeIdentifier(rest));
        if (found == type.membersByName.end())
            return false;
        place = place.member(*found->second);
        return true;
    }

    std::uint32_t index = 0;
    // For "[2].limit" this reads 2 and leaves "].limit". A sign, a blank or an overflowing number
    // fails. The separator is tested too, because "zone[2]x" arrives here with 'x'.
    auto const [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), index);
    rest.remove_prefix(end - rest.data());
    if (separator != '[' || error != std::errc{} || !rest.starts_with(']') ||
        type.kind != Type::Kind::Array || index >= type.dimension)
        return false;
    rest.remove_prefix(1);
    place = place.element(index);
    return true;
}

/// The outermost part of a `type` that starts `offset` bytes into it, with its path added to `name`.
Type const* partAt(Type const& type, std::uintptr_t offset, std::string& name)
{
    // Stopping at once yields the outermost part: the start of an array is the array, not its
    // element 0.
    if (offset == 0)
        return &type;
    if (offset >= type.size)
        return nullptr;
    // With elements of 24 bytes, offset 52 adds "[2]" and goes on with offset 4 inside that
    // element.
    if (type.kind == Type::Kind::Array) {
        name.append("[").append(std::to_string(offset / type.element->size)).append("]");
        return partAt(*type.element, offset % type.element->size, name);
    }
    for (Member const& member : type.members)
        if (offset >= member.offset && offset - member.offset < member.type->size)
            return partAt(*member.type, offset - member.offset, name.append(".").append(member.name));
    // Reached for padding between members and for an address in the middle of a scalar or a
    // pointer.
    return nullptr;
}

} // namespace

void Variables::declare(std::string name, void* address, TypeRef type)
{
    if (keyOf(name).empty() || name.find_first_of(".[") != std::string::npos || byName_.contains(keyOf(name)))
        throw std::invalid_argument("A PV cannot be named " + name);
    shareUnlocked(address, type->size);
    auto variable = std::make_unique<Variable>(
        Variable{std::move(name), reinterpret_cast<std::uintptr_t>(address), std::move(type)});
    std::string_view const key = keyOf(variable->name);
    // Must come before the move below, which empties `variable`. The object itself stays where it
    // is, so this pointer and the key remain valid.
    byAddress_.emplace(variable->address, variable.get());
    byName_.emplace(key, std::move(variable));
}

void Variables::forget(std::string_view name)
{
    // The extracted node keeps the variable alive until its address entry is gone. Entries are
    // compared by pointer, as several variables may share an address.
    if (auto const variable = byName_.extract(keyOf(name)))
        std::erase_if(byAddress_, [&](auto const& entry) { return entry.second == variable.mapped().get(); });
}

void Variables::forgetAll()
{
    // Goes first, since its pointers lead to variables that byName_ owns.
    byAddress_.clear();
    byName_.clear();
}

std::optional<Place> Variables::find(std::string_view name) const
{
    auto const found = byName_.find(keyOf(takeIdentifier(name)));
    if (found == byName_.end())
        return std::nullopt;
    Place place(*found->second->type, found->second->address);
    while (!name.empty())
        if (!stepInto(place, name))
            return std::nullopt;
    return place;
}

std::optional<NamedPlace> Variables::at(std::uintptr_t address) const
{
    auto const after = byAddress_.upper_bound(address);
    if (after == byAddress_.begin())
        return std::nullopt;
    // Of the variables with the nearest start at or below the address, the largest wins, so a
    // structure beats a PV declared over its first member.
    auto const outermost = std::max_element(
        byAddress_.lower_bound(std::prev(after)->first), after,
        [](auto const& a, auto const& b) { return a.second->type->size < b.second->type->size; });
    Variable const& variable = *outermost->second;

    std::string name = variable.name;
    Type const* type = partAt(*variable.type, address - variable.address, name);
    if (!type)
        return std::nullopt;
    // If the part is a pointer, the name is the pointer's but the Place already describes its
    // target.
    return NamedPlace{std::move(name), Place(*type, address)};
}

} // namespace kora::Host

namespace kora::Runtime {

using Host::Type;

namespace {

std::optional<Host::Place> findPv(char const* name)
{
    return Host::Variables::current().find(Host::orEmpty(name));
}

} // namespace

Answer PV_ninfo(char const* name, PvType* type, std::uint32_t* length, std::uint32_t* dimension)
{
    auto const place = findPv(name);
    if (!place)
        return PV_NOT_FOUND;
    *type = place->type().code;
    *length = place->type().size;
    *dimension = place->type().dimension;
    return DONE;
}

Answer PV_xgetadr(char const* name, std::uintptr_t* address, std::uint32_t* length)
{
    auto const place = findPv(name);
    if (!place)
        return PV_NOT_FOUND;
    *address = place->address();
    *length = place->type().size;
    // Behind a null reference the name is known and the length is filled in, but there is no
    // object. The stored value is tested because address() reads the reference anew each time.
    return *address == 0 ? PV_OBJECT_NOT_FOUND : DONE;
}

Answer PV_item(char const* name, std::uint16_t index, char* itemName)
{
    auto const place = findPv(name);
    if (!place)
        return PV_NOT_FOUND;
    Type const& type = place->type();
    if ((type.kind == Type::Kind::Array ? *type.element : type).kind == Type::Kind::Enumeration)
        return PV_IS_ENUMERATION;
    // An array has no members of its own, so an array of structures ends here too; its items are
    // asked for through an element.
    if (index >= type.members.size())
        return PV_NOT_FOUND;
    Host::copyText(type.members[index].name, itemName, PV_ITEM_NAME_SIZE);
    return DONE;
}

} // namespace kora::Runtime
