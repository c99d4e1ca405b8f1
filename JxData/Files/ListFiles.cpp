/*
 * Walks the directory once, keeping matching names sorted by date and never more than `count` of
 * them between entries.
 */
#include "JxData/Files/ListFiles.h"

#include "JxBase/CString.h"
#include "JxCmp/Storage/Directory.h"
#include "JxData/Files/FileNames.h"

#include <map>

namespace kora::KrData {

Status listFiles(std::string const& device, std::string const& pattern, std::uint32_t count,
                 std::deque<DeviceFile>& files)
{
    std::multimap<std::uint32_t, std::string> names; // By date.
    Status const status = Storage::forEachEntry(device.c_str(), [&](Runtime::DirectoryEntry const& entry) {
        // The hint puts a name before others of its date, so it is dropped first.
        if (FileNames::matches(fieldText(entry.name), pattern))
            names.emplace_hint(names.lower_bound(entry.date), entry.date, fieldText(entry.name).str());
        // With a count of 2, dates 5, 9 and 7 leave 7 and 9.
        if (names.size() > count)
            names.erase(names.begin());
    });
    if (status.isNegative())
        return status;

    files.clear();
    for (auto& [date, name] : names)
        files.push_back({device, std::move(name)});
    return {};
}

} // namespace kora::KrData
