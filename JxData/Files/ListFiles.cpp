#include "JxData/Files/ListFiles.h"

#include "JxBase/CString.h"
#include "JxData/Files/FileNames.h"

#include <map>

namespace kora::KrData {
namespace {

using NamesByDate = std::multimap<std::uint32_t, std::string>;

Status readEntries(Runtime::Handle directory, std::string const& pattern, std::uint32_t count,
                   NamesByDate& names)
{
    Runtime::DirectoryEntry entry{};
    Runtime::DirReadExBlock call{
        .handle = directory, .entry = &entry, .entrySize = sizeof entry, .step = Runtime::REWIND_DIRECTORY};
    Status status = callUntilDone(Runtime::DirReadEx, call);
    call.step = Runtime::NEXT_ENTRY;
    while (status.isZero()) {
        status = callUntilDone(Runtime::DirReadEx, call);
        if (status.isZero() && FileNames::matches(fieldText(entry.name), pattern))
            names.emplace_hint(names.lower_bound(entry.date), entry.date, fieldText(entry.name).str());
        if (names.size() > count)
            names.erase(names.begin());
    }
    return call.status == Runtime::NO_MORE_ENTRIES ? Status{} : status;
}

} // namespace

Status listFiles(std::string const& device, std::string const& pattern, std::uint32_t count,
                 std::deque<DeviceFile>& files)
{
    Runtime::DirOpenBlock open{.device = device.c_str(), .path = "."};
    if (Status const status = callUntilDone(Runtime::DirOpen, open); status.isNegative())
        return status;

    NamesByDate names;
    Status const read = readEntries(open.handle, pattern, count, names);
    Runtime::DirCloseBlock close{.handle = open.handle};
    Status const closed = callUntilDone(Runtime::DirClose, close);
    if (closed.isNegative())
        callUntilDone(Runtime::DirClose, close); // It is still open.
    if (Status const status = read.isNegative() ? read : closed; status.isNegative())
        return status;

    files.clear();
    for (auto& [date, name] : names)
        files.push_back({device, std::move(name)});
    return {};
}

} // namespace kora::KrData
