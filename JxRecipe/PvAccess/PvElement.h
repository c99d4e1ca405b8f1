#pragma once

#include "JxRecipe/PvAccess/PveiDelegateProvider.h"

#include <llvm/ADT/SmallString.h>

#include <utility>

namespace kora::KrRecipe {

/// One scalar that the runtime's iteration yields, for the time of its callback.
class PvElement {
public:
    /// Calls `visit(PvElement&)` for each scalar until it answers false. False without such a PV.
    template <class Visit>
    static bool forEach(char const* pvName, Visit visit)
    {
        auto const callback = [](Runtime::PVELEM* handle, void* context) -> bool {
            PvElement element(handle);
            return (*static_cast<Visit*>(context))(element);
        };
        return PveiDelegateProvider::iterateElements(pvName, callback, &visit);
    }

    /// Relative to the iterated PV, and so empty for that itself. Empty too beyond 32767 characters.
    llvm::StringRef name();
    /// For a derived type its base type, and for an enumeration DINT.
    PvType type() const;
    std::uint32_t size() const { return PveiDelegateProvider::getSize(handle_); }
    /// 0 behind a reference that points nowhere.
    std::uintptr_t address() const;
    bool isEnum() const { return PveiDelegateProvider::isEnum(handle_); }
    bool hasSubrange() const { return PveiDelegateProvider::hasSubrange(handle_); }
    /// The lower and the upper limit; both 0 when the runtime gives none.
    std::pair<std::int32_t, std::int32_t> subrange() const;
    bool isReferenceTo() const { return PveiDelegateProvider::isReferenceTo(handle_); }

private:
    static constexpr std::uint32_t FIRST_NAME_SIZE = 256;
    static constexpr std::uint32_t LAST_NAME_SIZE = 32768;

    explicit PvElement(Runtime::PVELEM* handle) : handle_(handle) {}

    Runtime::PVELEM* const handle_;
    llvm::SmallString<FIRST_NAME_SIZE> name_;
};

} // namespace kora::KrRecipe
