/*
 * Answers which variable lies at an address by searching the variables and copying the name found
 * into the caller's buffer.
 */
#pragma once

#include "Host/Runtime/Text.h"
#include "Host/Variables/Variables.h"
#include "Platform/Model/ServiceBase.h"
#include "Platform/Services/IPVNameService.h"

namespace kora::Host {

/// Names a PV as the program spelled it in its declaration.
class PvNameService : public ServiceBase<IPVNameService> {
public:
    static constexpr Status NO_PV_AT_ADDRESS{0xC0902710U};
    static constexpr Status NAME_TOO_LONG{0xC0902711U};

    explicit PvNameService(Variables const& variables) : ServiceBase(NAME), variables_(variables) {}

    Status getName(char* buffer, std::uint32_t size, std::uintptr_t address, std::uint32_t /*reserved*/,
                   bool /*fullName*/) override
    {
        auto const found = variables_.at(address);
        if (!found)
            return NO_PV_AT_ADDRESS;
        // A failed copy is reported as a name too long for the buffer.
        return copyText(found->name, buffer, size) ? Status{} : NAME_TOO_LONG;
    }

private:
    // Only referred to, so the variables must outlive the service.
    Variables const& variables_;
};

} // namespace kora::Host
