/*
 * Asks the runtime for a PV's type and size once, at construction, but for its address anew on
 * each `getAddress`, by the name pointer it keeps.
 */
#include "JxData/Values/PvService.h"

namespace kora::KrData {

PvService::PvService(char const* name) : name_(name)
{
    if (Runtime::PV_ninfo(name_, &type_, &length_, &dimension_) != Runtime::DONE)
        type_ = NOT_FOUND;
}

Status PvService::getAddress(std::uintptr_t& address) const
{
    std::uint32_t length = 0;
    Status const status = Status::fromRuntime(Runtime::PV_xgetadr(name_, &address, &length));
    if (status.isNegative())
        address = 0;
    return status;
}

} // namespace kora::KrData
