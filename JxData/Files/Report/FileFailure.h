/// How the writers of reports, and their ledgers, tell a failed call on one of their files.
#pragma once

#include "JxCmp/Log/Log.h"
#include "JxData/Files/DeviceFile.h"
#include "JxData/InfoProvider.h"
#include "JxData/StatusWords.h"

namespace kora::KrData {

/// Logs the failure as the recorder's file failure, naming the file, and answers it.
inline Status logFileFailure(Status failure, DeviceFile const& file, InfoProvider const& info)
{
    Log::event(failure, FILE_SYSTEM_FAILED, info.node()).addText(file.name).send();
    return failure;
}

/// Removes the file; a failure is logged so.
inline Status removeLogged(DeviceFile const& file, InfoProvider const& info)
{
    Status const status = file.remove();
    return status.isNegative() ? logFileFailure(status, file, info) : status;
}

} // namespace kora::KrData
