/*
 * Copies values between the memory of a structure variable and the keys of a configuration
 * section. Both directions find the variable by its address and share one recursive walk, which
 * builds the path of each member and calls a functor for each leaf with that path, its type and
 * its memory. `load` turns memory into a value, and `store` turns a value into memory once it has
 * checked that kind and range fit.
 */
#include "Host/Services/Config/PvConfigService.h"

#include "Host/Services/Config/Section.h"

#include <cstring>

namespace kora::Host {
namespace {

enum class KeyKind {
    None,
    Bool,
    Signed,
    Unsigned,
    Text,
};

// `None` makes `walk` pass over a leaf, so a type has to be mapped here before it is copied. An
// enumeration counts as a signed integer of its own size.
KeyKind kindOf(Type const& type)
{
    if (type.kind == Type::Kind::Enumeration)
        return KeyKind::Signed;
    switch (type.code) {
    case PvType::Bool: return KeyKind::Bool;
    case PvType::Sint:
    case PvType::Int:
    case PvType::Dint:
    case PvType::Time: return KeyKind::Signed;
    case PvType::Usint:
    case PvType::Uint:
    case PvType::Udint: return KeyKind::Unsigned;
    case PvType::String: return KeyKind::Text;
    default: return KeyKind::None;
    }
}

/// The value that the low bytes of `bits` have in an integer of this type.
std::int64_t narrowed(std::int64_t bits, Type const& type)
{
    // Shifting up and down again drops the bytes above the type's size and fills them with the
    // sign or with zeros. With size 2, the bits 0xFFFF become -1 if signed and 65535 if unsigned.
    // The size has to be 1 to 8.
    std::uint32_t const unused = 64 - 8 * type.size;
    std::uint64_t const top = static_cast<std::uint64_t>(bits) << unused;
    return kindOf(type) == KeyKind::Signed ? static_cast<std::int64_t>(top) >> unused
                                           : static_cast<std::int64_t>(top >> unused);
}

ConfigValue load(Type const& type, char const* memory)
{
    // The text ends at its first zero byte. Without one, the last byte of the memory is left out.
    if (kindOf(type) == KeyKind::Text)
        return std::string(memory, strnlen(memory, type.size - 1));
    std::int64_t bits = 0;
    // Relies on little-endian memory: the member's bytes land in the low end of `bits`, where
    // `narrowed` expects them.
    std::memcpy(&bits, memory, type.size);
    return kindOf(type) == KeyKind::Bool ? ConfigValue(bits != 0) : ConfigValue(narrowed(bits, type));
}

/// Answers false, and stores nothing, when the value does not fit.
bool store(Type const& type, char* memory, ConfigValue const& value)
{
    KeyKind const kind = kindOf(type);
    if (auto const* text = std::get_if<std::string>(&value)) {
        // The terminator needs a byte too: a STRING of 81 bytes takes at most 80 characters, and a
        // longer text is refused, not cut.
        if (kind != KeyKind::Text || text->size() >= type.size)
            return false;
        // Also fills the rest of the memory with zeros, so nothing of a longer former text stays
        // behind.
        std::strncpy(memory, text->c_str(), type.size);
    } else if (auto const* flag = std::get_if<bool>(&value)) {
        if (kind != KeyKind::Bool)
            return false;
        *memory = *flag;
    } else {
        std::int64_t const number = std::get<std::int64_t>(value);
        // A number fits if narrowing leaves it as it was. For one unsigned byte, 300 would become
        // 44 and -1 would become 255, so both are refused.
        if (kind == KeyKind::Text || kind == KeyKind::Bool || narrowed(number, type) != number)
            return false;
        std::memcpy(memory, &number, type.size);
    }
    return true;
}

template <class Copy>
void walk(Place const& place, std::string const& path, Copy& copy)
{
    Type const& type = place.type();
    // An empty path gets no "/", so the keys of a walk without a sub-path start with the member's
    // name. From "Format", the member `Row` becomes "Format/Row" and its first element
    // "Format/Row/[0]".
    std::string const group = path.empty() ? path : path + '/';
    if (type.kind == Type::Kind::Structure) {
        for (Member const& member : type.members)
            walk(place.member(member), group + member.name, copy);
    } else if (type.kind == Type::Kind::Array) {
        for (std::uint32_t i = 0; i < type.dimension; ++i)
            walk(place.element(i), group + '[' + std::to_string(i) + ']', copy);
    } else if (kindOf(type) != KeyKind::None && place.address() != 0) {
        copy(path, type, reinterpret_cast<char*>(place.address()));
    }
}

} // namespace

template <class Copy>
Status PvConfigService::forEachKey_(std::uintptr_t address, std::string_view subPath, Copy copy) const
{
    if (address == 0)
        return ARGUMENT_MISSING;
    // Only a declared variable that is itself a structure is accepted; its members supply the key
    // names.
    auto const found = variables_.at(address);
    if (!found || found->place.type().kind != Type::Kind::Structure)
        return NO_PV_AT_ADDRESS;
    walk(found->place, std::string(subPath), copy);
    return {};
}

Status PvConfigService::copyToSection(IConfigAccessor& section, std::uintptr_t address,
                                      std::string_view subPath)
{
    // Throws `std::bad_cast` for an accessor that is not a `SectionWriter`.
    ConfigValues& values = dynamic_cast<SectionWriter&>(section).written;
    return forEachKey_(address, subPath, [&](std::string const& path, Type const& type, char const* memory) {
        values[path] = load(type, memory);
    });
}

Status PvConfigService::copyToVariable(IConfigReader& section, std::uintptr_t address,
                                       std::string_view subPath)
{
    // Paths count from the top of the section, whichever group the reader has entered.
    ConfigValues const& values = dynamic_cast<SectionReader&>(section).values();
    bool allFit = true;
    Status const status =
        forEachKey_(address, subPath, [&](std::string const& path, Type const& type, char* memory) {
            // `&=` calls `store` for every key found, even after one did not fit. The remaining
            // members are still copied, and the misfit shows only in the status.
            if (auto const key = values.find(path); key != values.end())
                allFit &= store(type, memory, key->second);
        });
    return allFit ? status : COPIED_WITH_WARNINGS;
}

} // namespace kora::Host
