/*
 * Builds the type descriptions by which PVs are walked and reported. Each builder takes a basic
 * Type from makeType, completes it while it can still be changed, and hands it out as a TypeRef,
 * through which it is const. Containers share their inner types, so those are made first. Input
 * that breaks a rule ends in std::invalid_argument by way of require.
 */
#include "Host/Variables/Type.h"

#include <limits>
#include <stdexcept>

namespace kora::Host {
namespace {

void require(bool condition, std::string const& complaint)
{
    if (!condition)
        throw std::invalid_argument(complaint);
}

std::shared_ptr<Type> makeType(Type::Kind kind, PvType code, std::uint64_t size)
{
    // Refusing size 0 also keeps partAt from dividing by an element size of 0.
    require(size > 0 && size <= std::numeric_limits<std::uint32_t>::max(), "A PV cannot have that size");
    auto type = std::make_shared<Type>();
    type->kind = kind;
    type->code = code;
    type->size = static_cast<std::uint32_t>(size);
    return type;
}

} // namespace

TypeRef scalar(PvType code, std::size_t size, std::optional<Subrange> subrange)
{
    auto type = makeType(Type::Kind::Scalar, code, size);
    type->subrange = subrange;
    return type;
}

TypeRef enumeration(std::vector<Enumerator> enumerators)
{
    auto type = makeType(Type::Kind::Enumeration, PvType::Other, sizeof(std::int32_t));
    type->enumerators = std::move(enumerators);
    return type;
}

TypeRef arrayOf(TypeRef element, std::size_t count)
{
    // Whatever cannot be told by a code and a stride is explored element by element, like structures.
    PvType const code = element->isLeaf() ? element->code : PvType::ArrayOfStruct;
    // The product is taken in 64 bits, so 65536 elements of 65536 bytes come to 4294967296 and are
    // refused instead of wrapping to 0.
    auto type = makeType(Type::Kind::Array, code, std::uint64_t{element->size} * count);
    type->dimension = static_cast<std::uint32_t>(count);
    type->element = std::move(element);
    return type;
}

TypeRef referenceTo(TypeRef target)
{
    // Place follows one reference per step, so a second one right behind it would stay unfollowed.
    require(target->kind != Type::Kind::Reference, "A reference cannot refer to a reference");
    auto type = makeType(Type::Kind::Reference, target->code, sizeof(void*));
    type->element = std::move(target);
    return type;
}

TypeRef structureOf(std::vector<Member> members, std::size_t size)
{
    auto type = makeType(Type::Kind::Structure, PvType::Other, size);
    type->dimension = static_cast<std::uint32_t>(members.size());
    type->members = std::move(members);
    // The keys and pointers in membersByName lead into type->members, so that vector must be in
    // its final place first and must not grow later. A repeated name fails at emplace.
    for (Member const& member : type->members) {
        require(!member.name.empty() && member.name.size() < Runtime::PV_ITEM_NAME_SIZE &&
                    member.name.find_first_of(".[") == std::string::npos &&
                    type->membersByName.emplace(member.name, &member).second,
                "A member cannot be named " + member.name);
        require(std::uint64_t{member.offset} + member.type->size <= size,
                member.name + " lies outside its structure");
    }
    return type;
}

TypeRef Internal::sized(PvType code, std::size_t size)
{
    // Other means an enumeration of 4 bytes here, so giving it for a 2-byte C++ type throws.
    return code == PvType::Other ? sized(enumeration(), size) : scalar(code, size);
}

TypeRef Internal::sized(TypeRef type, std::size_t size)
{
    require(type->size == size, "The type given for a PV differs in size from its C++ type");
    return type;
}

} // namespace kora::Host
