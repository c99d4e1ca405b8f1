/// IEC types and blocks as constant data, tied to the members of the structures that hold them:
///
///     KR_ENUMERATION(OvenModeEnum, KR_VALUE(ovenOFF), KR_VALUE(ovenBAKE));
///     KR_STRUCTURE(OvenType, KR_MEMBER(Mode, OvenModeEnum), KR_MEMBER(Limit, REAL).initially("250"));
///
/// A description bears the name of its C type, so it stands in a namespace. Arrays and references are
/// seen from the member itself, and a member that does not have the size of its type fails to compile.
#pragma once

#include "Platform/IecTypes.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <type_traits>

namespace kora::Faceplate {

struct Member;

struct Enumerator {
    char const* name;
    std::int32_t value;
};

struct Type {
    enum class Kind {
        Bool,
        Signed,
        Unsigned,
        Real,
        Text,
        Secret, ///< A text that is shown as empty.
        Enumeration,
        Structure,
    };

    constexpr bool isText() const { return kind == Kind::Text || kind == Kind::Secret; }

    char const* name;
    Kind kind;
    std::size_t size = 0; ///< 0 for a text, which has the size of its member.
    Member const* firstMember = nullptr;
    std::size_t memberCount = 0;
    std::span<Enumerator const> enumerators = {};
};

/// How the faceplate presents a member of a block.
struct Role {
    char const* name = "";
    std::int32_t flag = 0;
};

inline constexpr Role PARAMETER{"par", 0};
inline constexpr Role OPTIONAL_PARAMETER{"par", 1};
inline constexpr Role COMMAND{"cmd", 0};
inline constexpr Role OPTIONAL_COMMAND{"cmd", 1};

enum class Direction {
    In,
    Out,
};

struct Member {
    constexpr Member initially(char const* text) const
    {
        Member member = *this;
        member.initialText = text;
        return member;
    }

    char const* name;
    Type const* type;
    std::size_t offset;
    std::size_t size;  ///< Of one value.
    std::size_t count; ///< The elements of an array; else 0.
    bool byReference;
    Direction direction;
    Role role;
    char const* initialText = "";
};

constexpr std::span<Member const> membersOf(Type const& type)
{
    return {type.firstMember, type.memberCount};
}

constexpr Type renamed(Type type, char const* name)
{
    type.name = name;
    return type;
}

/// Not constant, so that a description which calls it does not compile.
void memberDoesNotFitItsType();

template <class Declared>
constexpr Member describe(char const* name, std::size_t offset, Type const& type, Direction direction = {},
                          Role role = {})
{
    using Target = std::remove_cv_t<std::remove_pointer_t<Declared>>;
    using Element = std::remove_extent_t<Target>;
    constexpr bool IS_ARRAY = std::is_array_v<Target> && !std::is_same_v<Element, char>;
    constexpr bool IS_TEXT = std::is_same_v<std::remove_all_extents_t<Target>, char>;
    constexpr std::size_t SIZE = IS_ARRAY ? sizeof(Element) : sizeof(Target);

    if (IS_TEXT != type.isText() || (!IS_TEXT && SIZE != type.size) ||
        std::is_floating_point_v<Element> != (type.kind == Type::Kind::Real))
        memberDoesNotFitItsType();
    return {name,      &type, offset, SIZE, IS_ARRAY ? std::extent_v<Target> : 0, std::is_pointer_v<Declared>,
            direction, role};
}

#define KR_VALUE(name)                                                                                       \
    ::kora::Faceplate::Enumerator                                                                            \
    {                                                                                                        \
#name, name                                                                                          \
    }
#define KR_MEMBER(name, ...)                                                                                 \
    ::kora::Faceplate::describe<decltype(Holder::name)>(#name, offsetof(Holder, name), __VA_ARGS__)
#define KR_INPUT(name, type, role) KR_MEMBER(name, type, ::kora::Faceplate::Direction::In, role)
#define KR_OUTPUT(name, type, role) KR_MEMBER(name, type, ::kora::Faceplate::Direction::Out, role)

// NOLINTBEGIN(bugprone-macro-parentheses): the arguments are names being declared.
#define KR_ENUMERATION(name, ...)                                                                            \
    inline constexpr ::kora::Faceplate::Enumerator name##Values[] = {__VA_ARGS__};                           \
    inline constexpr ::kora::Faceplate::Type name                                                            \
    {                                                                                                        \
#name, ::kora::Faceplate::Type::Kind::Enumeration, sizeof(::name), nullptr, 0, name##Values          \
    }

#define KR_MEMBERS_OF(name, holder, ...)                                                                     \
    struct name##Members {                                                                                   \
        using Holder = ::holder;                                                                             \
        static constexpr ::kora::Faceplate::Member ALL[] = {__VA_ARGS__};                                    \
    };                                                                                                       \
    inline constexpr ::kora::Faceplate::Type name                                                            \
    {                                                                                                        \
#name, ::kora::Faceplate::Type::Kind::Structure, sizeof(::holder), name##Members::ALL,               \
            std::size(name##Members::ALL)                                                                    \
    }
// NOLINTEND(bugprone-macro-parentheses)

#define KR_STRUCTURE(name, ...) KR_MEMBERS_OF(name, name, __VA_ARGS__)

/// Every block begins its inputs and its outputs alike, and ends with its `Info`.
#define KR_BLOCK(name, infoType, ...)                                                                        \
    KR_MEMBERS_OF(name, name##Instance, KR_INPUT(KrLink, KrComIdentType, PARAMETER),                         \
                  KR_INPUT(Enable, BOOL, PARAMETER), KR_INPUT(ErrorReset, BOOL, PARAMETER),                  \
                  KR_OUTPUT(Active, BOOL, PARAMETER), KR_OUTPUT(Error, BOOL, PARAMETER),                     \
                  KR_OUTPUT(StatusID, DINT, PARAMETER), __VA_ARGS__, KR_OUTPUT(Info, infoType, COMMAND))

/// The types of both modules. A module describes its own in this namespace too.
namespace Iec {

inline constexpr Type BOOL{"BOOL", Type::Kind::Bool, 1};
inline constexpr Type USINT{"USINT", Type::Kind::Unsigned, 1};
inline constexpr Type UINT{"UINT", Type::Kind::Unsigned, 2};
inline constexpr Type UDINT{"UDINT", Type::Kind::Unsigned, 4};
inline constexpr Type ADDRESS{"UDINT", Type::Kind::Unsigned, sizeof(std::uintptr_t)};
inline constexpr Type DATE_AND_TIME{"DATE_AND_TIME", Type::Kind::Unsigned, 4};
inline constexpr Type DINT{"DINT", Type::Kind::Signed, 4};
inline constexpr Type TIME{"TIME", Type::Kind::Signed, 4};
inline constexpr Type REAL{"REAL", Type::Kind::Real, 4};
inline constexpr Type LREAL{"LREAL", Type::Kind::Real, 8};
inline constexpr Type STRING{"STRING", Type::Kind::Text};
inline constexpr Type PASSWORD{"STRING", Type::Kind::Secret};

KR_STRUCTURE(KrComIdentType, KR_MEMBER(Internal, ADDRESS));
KR_ENUMERATION(KrComSeveritiesEnum, KR_VALUE(krCOM_SEV_SUCCESS), KR_VALUE(krCOM_SEV_INFORMATIONAL),
               KR_VALUE(krCOM_SEV_WARNING), KR_VALUE(krCOM_SEV_ERROR));

} // namespace Iec
} // namespace kora::Faceplate
