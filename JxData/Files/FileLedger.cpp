#include "JxData/Files/FileLedger.h"

#include "JxCmp/Log/Log.h"
#include "JxCmp/Storage/File.h"
#include "JxData/Files/FileNames.h"
#include "JxData/Files/Report/CsvParser.h"
#include "JxData/StatusWords.h"
#include "JxData/Values/TextFormat.h"

#include <llvm/ADT/StringSet.h>

namespace kora::KrData {
namespace {

constexpr llvm::StringLiteral EXTENSION = ".own";
/// More than the names of as many files as a recording keeps.
constexpr std::uint32_t MAX_LEDGER_SIZE = 65535 * 128;

} // namespace

DeviceFile FileLedger::file(std::string const& device) const
{
    return {device, FileNames::scratchName(pattern_, EXTENSION)};
}

Status FileLedger::settle_(std::string const& device)
{
    if (isSettled_ && settledDevice_ == device)
        return {};
    DeviceFile const ledger = file(device);
    if (Status const status =
            Storage::Replacement::settle(Filesystem::Device(device), Filesystem::Path(ledger.name));
        status.isNegative())
        return status;
    settledDevice_ = device;
    isSettled_ = true;
    return {};
}

Status FileLedger::add(DeviceFile const& made)
{
    if (Status const status = settle_(made.device); status.isNegative())
        return status;
    DeviceFile const ledger = file(made.device);
    File entry;
    if (Status const status = entry.open(ledger.name.c_str(), ledger.device.c_str(), File::IfMissing::Create);
        status.isNegative())
        return status;
    std::string const line = made.name + LINE_END.str();
    Status const written = entry.write(line.data(), static_cast<std::uint32_t>(line.size()));
    Status const closed = entry.close();
    return written.isNegative() ? written : closed;
}

Status FileLedger::keep(std::string const& device, llvm::ArrayRef<DeviceFile> staying)
{
    DeviceFile const ledger = file(device);
    std::string names;
    for (DeviceFile const& stays : staying)
        if (stays.device == device && FileNames::matches(stays.name, pattern_))
            names.append(stays.name).append(LINE_END);
    if (names.empty()) {
        Status const status = settle_(device);
        return status.isNegative() ? status : ledger.remove();
    }

    // Until the new list is in place, the next access settles first.
    isSettled_ = false;
    Filesystem::Device const where(device);
    Storage::Replacement replacement(where, Filesystem::Path(ledger.name));
    Status status = replacement.begin();
    std::uint32_t size = 0;
    if (!status.isNegative())
        status = Storage::Draft(where, replacement.draft())
                     .write([&](Storage::IOutStream& stream) { return writeText(stream, names); }, size);
    if (!status.isNegative())
        status = replacement.seal();
    if (!status.isNegative())
        status = replacement.publish();
    if (status.isNegative())
        return status;
    settledDevice_ = device;
    isSettled_ = true;
    return {};
}

Status FileLedger::read(std::string const& device, std::vector<DeviceFile>& files)
{
    if (Status const status = settle_(device); status.isNegative())
        return status;
    DeviceFile const ledger = file(device);
    std::string content;
    if (Status const status = ledger.read(content, MAX_LEDGER_SIZE); status.isNegative()) {
        if (status == NO_SUCH_FILE)
            files.clear();
        return status == NO_SUCH_FILE ? Status{} : status;
    }

    // A line that a cut has left without its end is no name.
    CsvParser lines(content, LINE_END);
    std::vector<DeviceFile> found;
    llvm::StringSet<> seen;
    std::size_t count = 0;
    for (; auto const name = lines.next(); ++count) {
        // A time may print colons, so only a drive stands for another device here.
        if (!Filesystem::Path::staysOnDevice(*name, Filesystem::DevicePrefix::Drive) ||
            !FileNames::matches(*name, pattern_)) {
            Log::bareEvent(INVALID_ARGUMENT, info_.node()).addText(ledger.name).addText(*name).send();
            continue;
        }
        if (!seen.insert(*name).second)
            continue;
        DeviceFile listed{device, name->str()};
        Status const status = listed.lookUp();
        if (status.isZero())
            found.push_back(std::move(listed));
        else if (status != NO_SUCH_FILE)
            return status;
    }
    // What is gone may be made by another writer before long.
    if (found.size() < count)
        if (Status const status = keep(device, found); status.isNegative())
            return status;
    files = std::move(found);
    return {};
}

} // namespace kora::KrData
