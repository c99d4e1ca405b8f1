#include "JxRecipe/PvAccess/PvElement.h"

#include "JxBase/CString.h"

namespace kora::KrRecipe {

llvm::StringRef PvElement::name()
{
    for (std::uint32_t size = FIRST_NAME_SIZE; size <= LAST_NAME_SIZE; size *= 2) {
        name_.assign(size, '\0');
        if (PveiDelegateProvider::getName(handle_, name_.data(), size))
            return boundedText(name_.data(), size);
    }
    return "";
}

PvType PvElement::type() const
{
    PvType type = PveiDelegateProvider::getType(handle_);
    if (type == PvType::Other)
        type = PveiDelegateProvider::getBaseType(handle_);
    return type == PvType::Other && isEnum() ? PvType::Dint : type;
}

std::uintptr_t PvElement::address() const
{
    if (!isReferenceTo())
        return PveiDelegateProvider::getAddr(handle_);

    std::uint32_t offset = 0;
    std::uintptr_t base = 0;
    if (void const* const stored = PveiDelegateProvider::getBaseAddrAndOffset(handle_, &offset))
        std::memcpy(&base, stored, sizeof base);
    return base == 0 ? 0 : base + offset;
}

std::pair<std::int32_t, std::int32_t> PvElement::subrange() const
{
    std::pair<std::int32_t, std::int32_t> limits{};
    PveiDelegateProvider::getSubrangeLimits(handle_, &limits.first, &limits.second);
    return limits;
}

} // namespace kora::KrRecipe
