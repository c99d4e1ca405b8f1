#pragma once

#include "Platform/Services/IConfigService.h"

#include <cstdint>
#include <string_view>

namespace kora {

/// Copies between a configuration section and a structured PV, member by member and by name. An
/// address of 0 answers `ARGUMENT_MISSING`.
class IPVConfigService : public IService {
public:
    static constexpr VN::IfIdentifierType id_{SERVICE_VERSION, 0x9F32FB6B};
    static constexpr char const* NAME = "kora.Com.PvConfig";

    static constexpr Status NO_PV_AT_ADDRESS{0xC0902710U};
    /// Some value did not fit its member; the others were copied.
    static constexpr Status COPIED_WITH_WARNINGS{0x80902713U};

    virtual Status copyToSection(IConfigAccessor& section, std::uintptr_t address,
                                 std::string_view subPath) = 0;
    virtual Status copyToVariable(IConfigReader& section, std::uintptr_t address,
                                  std::string_view subPath) = 0;
};

} // namespace kora
