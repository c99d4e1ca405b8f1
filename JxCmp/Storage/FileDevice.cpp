/*
 * Wraps the runtime's device and folder calls, waiting for each to finish. Linking stores the
 * handle that unlinking later needs; the other calls go by the device's name alone.
 */
#include "JxCmp/Storage/FileDevice.h"

#include <utility>

namespace kora {

bool FileDevice::checkValid()
{
    Runtime::DirInfoBlock call{.device = name_.c_str()};
    return callUntilDone(Runtime::DirInfo, call).isZero();
}

Status FileDevice::link(char const* parameter)
{
    Runtime::DevLinkBlock call{.device = name_.c_str(), .parameter = parameter};
    Status const status = callUntilDone(Runtime::DevLink, call);
    if (status.isZero())
        handle_ = call.handle;
    return status;
}

Status FileDevice::unlink()
{
    if (handle_ == 0)
        return {};
    // The handle is cleared before the outcome is known, so a second `unlink()` answers 0 without
    // a call even if this one fails.
    Runtime::DevUnlinkBlock call{.handle = std::exchange(handle_, 0)};
    return callUntilDone(Runtime::DevUnlink, call);
}

Status FileDevice::createFolder(char const* name)
{
    Runtime::DirCreateBlock call{.device = name_.c_str(), .name = name};
    Status const status = callUntilDone(Runtime::DirCreate, call);
    // The runtime's own code in the block tells an existing folder apart from real failures.
    return call.status == Runtime::DIRECTORY_EXISTS ? Status{} : status;
}

Status FileDevice::removeFolder(char const* name)
{
    Runtime::DirDeleteExBlock call{.device = name_.c_str(), .name = name};
    Status const status = callUntilDone(Runtime::DirDeleteEx, call);
    return call.status == Runtime::DIRECTORY_NOT_FOUND ? Status{} : status;
}

} // namespace kora
