/*
 * Keeps the list of a writer's files on the device and checks it against what is there. Each line
 * holds a file's size, the digest of its head and its name; the same marks are held in memory by
 * device and name, and a rewrite takes its lines from them. `add` appends a line or rewrites the
 * list, `letGo` rewrites it with what stays, and `read` restores the marks after a restart. An
 * interrupted replacement is settled before the ledger is read, extended or removed.
 */
#include "JxData/Files/FileLedger.h"

#include "JxCmp/Log/Log.h"
#include "JxCmp/Storage/File.h"
#include "JxData/Files/FileNames.h"
#include "JxData/Files/Report/CsvParser.h"
#include "JxData/Files/Report/FileFailure.h"
#include "JxData/StatusWords.h"
#include "JxData/Values/TextFormat.h"

#include <llvm/ADT/STLExtras.h>
#include <llvm/ADT/StringExtras.h>
#include <llvm/ADT/StringSet.h>

#include <algorithm>

namespace kora::KrData {
namespace {

/// So many bytes of a report or an intermediate file hold its first rows and their times.
constexpr std::uint32_t MARKED_HEAD = 4096;
/// More than the entries of as many files as a recording keeps.
constexpr std::uint32_t MAX_LEDGER_SIZE = 65535 * 256;

/// "<size> <digest of the head> ", in front of the name.
std::string entryHead(FileMark const& mark)
{
    // A file of 1200 bytes gives "1200", a space, 64 lower-case hex digits and a space. `read`
    // compares this text as it stands, so a change of its form would make the entries already on a
    // device fail.
    return std::to_string(mark.size) + ' ' + llvm::toHex(mark.head, true) + ' ';
}

} // namespace

Status FileMark::of(DeviceFile const& file, std::optional<FileMark>& mark)
{
    // Cleared first, so that neither a missing file, which counts as success, nor a failure leaves
    // an old mark behind.
    mark.reset();
    File found;
    if (Status const status = found.open(file.name.c_str(), file.device.c_str(), File::IfMissing::Fail);
        status.isNegative())
        return status == NO_SUCH_FILE ? Status{} : status;
    // A file shorter than the head is digested whole. `MarkingStream` must cover the same bytes
    // while writing, or the two marks would differ.
    std::string head(std::min(found.size(), MARKED_HEAD), '\0');
    Status status = found.read(head.data(), static_cast<std::uint32_t>(head.size()));
    if (!status.isNegative())
        status = found.close();
    if (status.isNegative())
        return status;
    Storage::Sha256 digest;
    digest.update(head.data(), head.size());
    mark = FileMark{found.size(), digest.getResult()};
    return {};
}

Status MarkingStream::write(void const* data, std::uint32_t length)
{
    // Only the part that still falls into the head is digested: after 4000 bytes, a write of 500
    // adds 96 to the digest, and later writes add only to the size.
    if (size_ < MARKED_HEAD)
        head_.update(data, std::min(length, MARKED_HEAD - size_));
    size_ += length;
    return inner_.write(data, length);
}

FileMark MarkingStream::mark()
{
    return {size_, head_.getResult()};
}

DeviceFile FileLedger::file(std::string const& device) const
{
    return {device, FileNames::scratchName(pattern_, ".own")};
}

Status FileLedger::settle_(std::string const& device)
{
    // Only one device is remembered, so going to another and back settles each time.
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

Status FileLedger::add(DeviceFile const& file, FileMark const& mark, llvm::ArrayRef<DeviceFile> staying,
                       bool rewrite)
{
    // Stored first, because `keep_` lists only files whose mark is known.
    marks_[key_(file)] = mark;
    if (!rewrite)
        return append_(file, mark);
    std::vector<DeviceFile> listed(staying.begin(), staying.end());
    listed.push_back(file);
    Status const status = keep_(file.device, listed);
    return status.isNegative() ? logFileFailure(status, this->file(file.device), info_) : status;
}

Status FileLedger::append_(DeviceFile const& file, FileMark const& mark)
{
    DeviceFile const ledger = this->file(file.device);
    // Settled before the append, since a line added to a list whose replacement is unfinished
    // could be lost when that is resolved later.
    Status status = settle_(file.device);
    File entry;
    if (!status.isNegative())
        status = entry.open(ledger.name.c_str(), ledger.device.c_str(), File::IfMissing::Create);
    if (!status.isNegative()) {
        std::string const line = entryHead(mark) + file.name + LINE_END.str();
        Status const written = entry.write(line.data(), static_cast<std::uint32_t>(line.size()));
        // Closed even after a failed write, whose status then takes precedence.
        Status const closed = entry.close();
        status = written.isNegative() ? written : closed;
    }
    return status.isNegative() ? logFileFailure(status, ledger, info_) : status;
}

Status FileLedger::letGo(llvm::ArrayRef<DeviceFile> leaving, llvm::ArrayRef<DeviceFile> staying,
                         std::string const& device)
{
    // The writer's own device is included even if no file left it, and each device is handled
    // once: with `device` C and leaving files on A, B and B, the order is C, A, B.
    std::vector<std::string> devices{device};
    for (DeviceFile const& file : leaving)
        if (!llvm::is_contained(devices, file.device))
            devices.push_back(file.device);
    for (std::string const& each : devices)
        if (Status const status = keep_(each, staying);
            status.isNegative() && (each == device || status != DEVICE_UNUSABLE))
            return logFileFailure(status, file(each), info_);
    return {};
}

Status FileLedger::keep_(std::string const& device, llvm::ArrayRef<DeviceFile> staying)
{
    DeviceFile const ledger = file(device);
    std::string entries;
    llvm::StringMap<FileMark> kept;
    for (DeviceFile const& stays : staying) {
        auto const mark = marks_.find(key_(stays));
        // A file on another device belongs in that device's ledger, and one without a mark cannot
        // be given an entry.
        if (stays.device != device || mark == marks_.end())
            continue;
        entries.append(entryHead(mark->second)).append(stays.name).append(LINE_END);
        kept[mark->getKey()] = mark->second;
    }
    // Those of other devices stay known.
    for (auto const& mark : marks_)
        if (!llvm::StringRef(mark.getKey()).startswith(device + ':'))
            kept[mark.getKey()] = mark.second;
    // Done before the list is written, so that after a failure the marks of the staying files are
    // still known for the next try.
    marks_ = std::move(kept);
    if (entries.empty()) {
        // Settled before the removal, or a replacement left half done could bring a list back
        // afterwards.
        Status const status = settle_(device);
        return status.isNegative() ? status : ledger.remove();
    }

    // Until the new list is in place, the next access settles first.
    isSettled_ = false;
    Filesystem::Device const where(device);
    Storage::Replacement replacement(where, Filesystem::Path(ledger.name));
    // Each step runs only if the one before succeeded: publishing after a failed write would put
    // an incomplete list in place.
    Status status = replacement.begin();
    std::uint32_t size = 0;
    if (!status.isNegative())
        status = Storage::Draft(where, replacement.draft())
                     .write([&](Storage::IOutStream& stream) { return writeText(stream, entries); }, size);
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
    DeviceFile const ledger = file(device);
    std::string content;
    Status status = settle_(device);
    if (!status.isNegative())
        status = ledger.read(content, MAX_LEDGER_SIZE);
    if (status == NO_SUCH_FILE) {
        files.clear();
        return {};
    }
    if (status.isNegative())
        return logFileFailure(status, ledger, info_);

    // A line that a cut has left without its end is no entry.
    CsvParser lines(content, LINE_END);
    // Collected apart, so that `files` keeps what it held if a failure ends the reading.
    std::vector<DeviceFile> found;
    llvm::StringSet<> seen;
    // Includes the lines passed over: if 4 of 5 entries hold, 4 < 5 leads to a rewrite.
    std::size_t count = 0;
    for (; auto const line = lines.next(); ++count) {
        // Only the first two spaces separate, so a name may hold spaces of its own, as in "LOG
        // 1.csv".
        auto const [size, rest] = line->split(' ');
        auto const [head, name] = rest.split(' ');
        // A time may print colons, so only a drive stands for another device here.
        if (!Filesystem::Path::staysOnDevice(name, Filesystem::DevicePrefix::Drive) ||
            !FileNames::matches(name, pattern_)) {
            Log::bareEvent(INVALID_ARGUMENT, info_.node()).addText(ledger.name).addText(name).send();
            continue;
        }
        DeviceFile listed{device, name.str()};
        std::optional<FileMark> mark;
        // A file that cannot be read fails the whole call. Passing over it would drop it from the
        // rewritten list although it may be the writer's.
        if (status = FileMark::of(listed, mark); status.isNegative())
            return logFileFailure(status, listed, info_);
        // The compared text is the size, the digest and their two spaces, 4 + 64 + 2 = 70
        // characters for a file of 1200 bytes. The mark is checked before `seen`, so an outdated
        // entry does not shut out a later one of the same name whose mark is right. Of equal
        // entries, the first keeps its place.
        if (!mark || entryHead(*mark) != line->take_front(size.size() + head.size() + 2) ||
            !seen.insert(name).second)
            continue;
        // `keep_` below and later rewrites need the mark; without it the file would fall off the
        // list.
        marks_[key_(listed)] = *mark;
        found.push_back(std::move(listed));
    }
    // One that is not there, or is another's now, goes from the list.
    if (found.size() < count)
        if (status = keep_(device, found); status.isNegative())
            return logFileFailure(status, ledger, info_);
    files = std::move(found);
    return {};
}

} // namespace kora::KrData
