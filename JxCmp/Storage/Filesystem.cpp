/*
 * Judges names purely as text, and hands operations on named files to the runtime with one call
 * each. The operations do not apply the name tests themselves, so a caller runs `staysOnDevice`
 * before them.
 */
#include "JxCmp/Storage/Filesystem.h"

#include "JxCmp/StatusWords.h"

#include <llvm/ADT/StringExtras.h>

#include <algorithm>

namespace kora::Filesystem {
namespace {

Status describe(Device const& device, Path const& path, Runtime::FileRecord& record)
{
    Runtime::FileInfoBlock call{.device = device.c_str(), .name = path.c_str(), .record = &record};
    return callOnce(Runtime::FileInfo, call);
}

} // namespace

bool Path::beginsWithPrefix(llvm::StringRef name, DevicePrefix prefix)
{
    // A time such as 07:08 begins no prefix.
    std::size_t const length = prefix == DevicePrefix::Drive
                                   ? std::min<std::size_t>(name.size(), 1)
                                   : name.take_while([](char c) { return llvm::isAlnum(c); }).size();
    // The length test guards `front()` against an empty name. "Line07:08.csv" has the prefix
    // "Line07:" under `Any`; under `Drive` only "L" is taken, and the "i" after it is no colon.
    return length > 0 && llvm::isAlpha(name.front()) && name.drop_front(length).startswith(":");
}

bool Path::staysOnDevice(llvm::StringRef name, DevicePrefix refused)
{
    constexpr llvm::StringRef SEPARATORS = "/\\";
    if (!name.empty() && SEPARATORS.contains(name.front()))
        return false;
    if (beginsWithPrefix(name, refused))
        return false;
    while (!name.empty()) {
        // Whole components are compared, so "a/../b" is refused and "a..b" passes. The last
        // component has no separator after it, hence the limits to the name's size here and in the
        // step onward.
        std::size_t const end = std::min(name.find_first_of(SEPARATORS), name.size());
        llvm::StringRef const component = name.take_front(end);
        if (component == "..")
            return false;
        name = name.drop_front(std::min(end + 1, name.size()));
    }
    return true;
}

bool Path::fitsDevice() const
{
    llvm::StringRef const name = text_;
    std::size_t const separator = name.find_last_of("/\\");
    // Folders do not count: "logs\2024.csv" is measured as the 8 characters of "2024.csv". A
    // directory's name ends in a separator, so its last part is empty and fits.
    llvm::StringRef const last = separator == llvm::StringRef::npos ? name : name.drop_front(separator + 1);
    return last.size() <= Runtime::MAX_NAME_LENGTH;
}

Status lookUp(Device const& device, Path const& path)
{
    Runtime::FileRecord record{};
    return describe(device, path, record);
}

std::uint32_t fileSize(Device const& device, Path const& path)
{
    Runtime::FileRecord record{};
    return !path.isDirectory() && describe(device, path, record).isZero() ? record.size : 0;
}

Status remove(Device const& device, Path const& path)
{
    if (path.isDirectory())
        return PATH_IS_DIRECTORY;
    Runtime::FileDeleteBlock call{.device = device.c_str(), .name = path.c_str()};
    return callOnce(Runtime::FileDelete, call);
}

Status rename(Device const& device, Path const& from, Path const& to)
{
    if (from.isDirectory() || to.isDirectory())
        return PATH_IS_DIRECTORY;
    Runtime::FileRenameBlock call{.device = device.c_str(), .oldName = from.c_str(), .newName = to.c_str()};
    return callOnce(Runtime::FileRename, call);
}

} // namespace kora::Filesystem
