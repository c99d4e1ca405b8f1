/// The IEC types of PVs, described over the C++ types that hold them:
///
///     auto const zoneType = structure<Zone>({
///         {"limit", &Zone::limit},                 // float is REAL, char[21] is STRING[20], ...
///         {"soak", &Zone::soak, PvType::Time},     // where the C++ type does not tell
///     });
///     auto const ovenType = structure<Oven>({{"zone", &Oven::zone, zoneType}}); // Zone zone[3]
///
/// A type that is given describes the innermost element: arrays and pointers wrap it by themselves.
#pragma once

#include "Platform/Runtime/Variables.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace kora::Host {

using Runtime::PvType;

struct Type;
using TypeRef = std::shared_ptr<Type const>;

struct Member {
    std::string name;
    std::uint32_t offset;
    TypeRef type;
};

struct Enumerator {
    std::string name;
    std::int32_t value;
};

struct Subrange {
    std::int32_t lower;
    std::int32_t upper;
};

/// Never changes once one of the functions below has made it.
struct Type {
    enum class Kind {
        Scalar, ///< A number, a time or a text.
        Enumeration,
        Structure,
        Array,     ///< Indexed from 0.
        Reference, ///< A pointer to `element`, which may be null.
    };

    Kind kind = Kind::Scalar;
    PvType code = PvType::Other; ///< As `PV_ninfo` tells it.
    std::uint32_t size = 0;
    std::uint32_t dimension = 1; ///< The number of members or elements.

    TypeRef element;
    std::vector<Member> members;
    std::unordered_map<std::string_view, Member const*> membersByName;
    std::vector<Enumerator> enumerators;
    std::optional<Subrange> subrange;

    bool isLeaf() const { return kind == Kind::Scalar || kind == Kind::Enumeration; }
};

// Each throws `std::invalid_argument` for a type that a controller could not have.

TypeRef scalar(PvType code, std::size_t size, std::optional<Subrange> subrange = {});
/// Takes 4 bytes.
TypeRef enumeration(std::vector<Enumerator> enumerators = {});
TypeRef arrayOf(TypeRef element, std::size_t count);
TypeRef referenceTo(TypeRef target);
TypeRef structureOf(std::vector<Member> members, std::size_t size);

namespace Internal {

template <class T>
struct ArrayTraits : std::false_type {
};

template <class T, std::size_t N>
struct ArrayTraits<T[N]> : std::true_type {
    using Element = T;
    static constexpr std::size_t COUNT = N;
};

template <class T, std::size_t N>
struct ArrayTraits<std::array<T, N>> : ArrayTraits<T[N]> {
};

template <class T>
constexpr PvType codeOf()
{
    static_assert(std::is_arithmetic_v<T>, "Give the type of a structure, as made by structure<T>()");
    constexpr PvType SIGNED[] = {PvType::Sint, PvType::Int, PvType::Dint, PvType::Lint};
    constexpr PvType UNSIGNED[] = {PvType::Usint, PvType::Uint, PvType::Udint, PvType::Ulint};
    if (std::is_same_v<T, bool>)
        return PvType::Bool;
    if (std::is_floating_point_v<T>)
        return sizeof(T) == sizeof(float) ? PvType::Real : PvType::Lreal;
    return (std::is_signed_v<T> ? SIGNED : UNSIGNED)[std::countr_zero(sizeof(T))];
}

/// The given type for a C++ type of `size` bytes, which must be its own size.
TypeRef sized(PvType code, std::size_t size);
TypeRef sized(TypeRef type, std::size_t size);

} // namespace Internal

/// The type of a `T`. `given` is nothing, a `PvType` or a `TypeRef`. An array of `char` is a STRING
/// and one of `char16_t` a WSTRING.
template <class T, class... Given>
TypeRef typeOf(Given const&... given)
{
    if constexpr (Internal::ArrayTraits<T>::value) {
        using Element = typename Internal::ArrayTraits<T>::Element;
        if constexpr (std::is_same_v<Element, char>)
            return scalar(PvType::String, sizeof(T));
        else if constexpr (std::is_same_v<Element, char16_t>)
            return scalar(PvType::Wstring, sizeof(T));
        else
            return arrayOf(typeOf<Element>(given...), Internal::ArrayTraits<T>::COUNT);
    } else if constexpr (std::is_pointer_v<T>) {
        return referenceTo(typeOf<std::remove_pointer_t<T>>(given...));
    } else if constexpr (sizeof...(Given) > 0) {
        return Internal::sized(given..., sizeof(T));
    } else if constexpr (std::is_enum_v<T>) {
        return Internal::sized(enumeration(), sizeof(T));
    } else {
        return scalar(Internal::codeOf<T>(), sizeof(T));
    }
}

/// One line in the description of the structure `S`.
template <class S>
struct MemberOf : Member {
    /// In the ABI of both builds, a pointer to a data member is its offset.
    template <class T, class... Given>
    MemberOf(std::string memberName, T S::*member, Given const&... given)
        : Member{std::move(memberName), static_cast<std::uint32_t>(std::bit_cast<std::ptrdiff_t>(member)),
                 typeOf<T>(given...)}
    {
    }
};

template <class S>
TypeRef structure(std::initializer_list<MemberOf<S>> members)
{
    return structureOf({members.begin(), members.end()}, sizeof(S));
}

} // namespace kora::Host
