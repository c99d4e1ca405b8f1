#pragma once

#include "Host/Variables/Variables.h"
#include "Platform/Model/ServiceBase.h"
#include "Platform/Services/IPVConfigService.h"

namespace kora::Host {

/// Copies the BOOLs, integers, enumerations and STRINGs of a declared structure. A nested structure
/// is a group, and so is an array, with "[0]", "[1]", ... in it. A member without a key keeps its value.
class PvConfigService : public ServiceBase<IPVConfigService> {
public:
    explicit PvConfigService(Variables const& variables) : ServiceBase(NAME), variables_(variables) {}

    Status copyToSection(IConfigAccessor& section, std::uintptr_t address, std::string_view subPath) override;
    Status copyToVariable(IConfigReader& section, std::uintptr_t address, std::string_view subPath) override;

private:
    template <class Copy>
    Status forEachKey_(std::uintptr_t address, std::string_view subPath, Copy copy) const;

    Variables const& variables_;
};

} // namespace kora::Host
