#include "JxCmp/Component/KrLink.h"

#include "JxCmp/StatusWords.h"

namespace kora {
namespace {

// Marks that the runtime puts in the place of an address.
constexpr std::uintptr_t NO_NODE_MARKS[] = {1, 2};

/// The program may change a link at any time, so an address is checked and used from one reading.
KrComIdentType readOnce(KrComIdentType const volatile& link)
{
    return {{link.Internal[0], link.Internal[1]}};
}

} // namespace

Status Internal::validateLink(std::uintptr_t const (&words)[2])
{
    if (words[1] != linkCheckWord(words[0]))
        return LINK_CORRUPT;
    for (std::uintptr_t const mark : NO_NODE_MARKS)
        if (words[0] == mark)
            return LINK_INVALID;
    return {};
}

Status isLinkValid(KrComIdentType const* link)
{
    return link ? Internal::validateLink(link->Internal) : LINK_NULL;
}

Pelon::Pointer<IRegistry> krLinkCast(KrComIdentType const& link)
{
    KrComIdentType const words = readOnce(link);
    return isLinkValid(&words).isZero() ? serviceCast<IRegistry>(Internal::getKrLinkInternal(words))
                                        : nullptr;
}

Status KrLinkPolicies::ImmutableLink::check(KrComIdentType const* link)
{
    if (Status const status = isLinkValid(link); status.isNegative())
        return status;
    if (!link_) {
        link_ = link;
        node_ = Internal::getKrLinkInternal(*link);
    }
    return link == link_ && Internal::getKrLinkInternal(*link) == node_ ? Status{} : LINK_CHANGED;
}

} // namespace kora
