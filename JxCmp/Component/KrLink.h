/// A block's `KrLink` input: the address of a registry node, and a word that vouches for it.
#pragma once

#include "Platform/IecTypes.h"
#include "Platform/Model/IRegistry.h"

#include <cstdint>

namespace kora {

/// 0, `LINK_NULL`, `LINK_CORRUPT` or `LINK_INVALID`.
Status isLinkValid(KrComIdentType const* link);

/// The node that a valid link names, or null.
Pelon::Pointer<IRegistry> krLinkCast(KrComIdentType const& link);

namespace Internal {

Status validateLink(std::uintptr_t const (&words)[2]);

inline std::uintptr_t getKrLinkInternal(KrComIdentType const& link)
{
    return link.Internal[0];
}

} // namespace Internal

/// What an active block makes of a link that changes. Only its task uses it.
namespace KrLinkPolicies {

/// The link has to stay what it was at the first check.
class ImmutableLink {
public:
    /// As `isLinkValid`, or `LINK_CHANGED`.
    Status check(KrComIdentType const* link);

private:
    KrComIdentType const* link_ = nullptr;
    std::uintptr_t node_ = 0;
};

} // namespace KrLinkPolicies
} // namespace kora
