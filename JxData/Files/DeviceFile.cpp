#include "JxData/Files/DeviceFile.h"

#include "JxCmp/Storage/FileStreams.h"

#include <algorithm>

namespace kora::KrData {
namespace {

constexpr std::uint32_t WRITE_BUFFER_SIZE = 32768;

} // namespace

Status DeviceFile::lookUp() const
{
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
    std::uint32_t const length = std::min(file.size(), limit);
    content.resize(length);
    Status const status = file.read(content.data(), length);
    return status.isNegative() ? status : file.close();
}

Status DeviceFile::write(Content content, std::uint32_t& size) const
{
    File file(WRITE_BUFFER_SIZE);
    Status status = file.create(name.c_str(), device.c_str(), File::IfPresent::Replace);
    if (status.isNegative())
        return status;
    Storage::OutStreamFile stream(file);
    status = content(stream);
    size = file.size();
    return status.isNegative() ? status : file.close();
}

Status DeviceFile::renameTo(std::string const& newName) const
{
    Runtime::FileRenameBlock call{
        .device = device.c_str(), .oldName = name.c_str(), .newName = newName.c_str()};
    return callUntilDone(Runtime::FileRename, call);
}

Status DeviceFile::remove() const
{
    Status const status = File().remove(name.c_str(), device.c_str());
    return status == NO_SUCH_FILE ? Status{} : status;
}

} // namespace kora::KrData
