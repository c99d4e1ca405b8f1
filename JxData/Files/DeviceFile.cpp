/*
 * Carries out the operations on a file named by device and path, through a runtime call, a `File`
 * or a draft.
 */
#include "JxData/Files/DeviceFile.h"

#include "JxCmp/Storage/File.h"

#include <algorithm>

namespace kora::KrData {

Status DeviceFile::lookUp() const
{
    // Required by the call but not evaluated; the status alone is the answer.
    Runtime::FileRecord record{};
    Runtime::FileInfoBlock call{.device = device.c_str(), .name = name.c_str(), .record = &record};
    return callUntilDone(Runtime::FileInfo, call);
}

Status DeviceFile::read(std::string& content, std::uint32_t limit) const
{
    File file;
    if (Status const status = file.open(name.c_str(), device.c_str(), File::IfMissing::Fail);
        status.isNegative())
        return status;
    // A file of 500 bytes with a limit of 200 yields 200; `content` is untouched if opening fails.
    std::uint32_t const length = std::min(file.size(), limit);
    content.resize(length);
    Status const status = file.read(content.data(), length);
    return status.isNegative() ? status : file.close();
}

Status DeviceFile::renameTo(std::string const& newName) const
{
    return asDraft().renameTo(Filesystem::Path(newName));
}

Status DeviceFile::remove() const
{
    return asDraft().remove();
}

} // namespace kora::KrData
