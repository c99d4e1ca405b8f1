/*
 * Keeps each batch in an enciphered file until a report holds its rows, then deletes that file.
 * `write` first settles what is open, then adds a file to `waiting_`. A report takes its sources
 * through `readBack`, `writeReceipt` and `releaseSources`, in this order; the last moves them to
 * `converted_`, which the next `settle` empties. After a restart, `settle` rebuilds both lists
 * from the ledger and the receipt.
 */
#include "JxData/Files/Report/EncryptedFile.h"

#include "JxCmp/Storage/Filesystem.h"
#include "JxData/Files/FileNames.h"
#include "JxData/Files/Report/CsvParser.h"
#include "JxData/Files/Report/FileFailure.h"
#include "JxData/Files/Report/IntermediateFormat.h"
#include "JxData/StatusWords.h"
#include "JxData/Values/TextFormat.h"

#include <llvm/ADT/ArrayRef.h>
#include <llvm/ADT/STLExtras.h>

#include <utility>

namespace kora::KrData {
namespace {

/// More than the names of a report's sources take.
constexpr std::uint32_t MAX_RECEIPT_SIZE = 65535 * 128;

/// Out of the pattern's reach, but at hand for whoever wants to save more of it.
Status setAside(DeviceFile const& file)
{
    DeviceFile aside{file.device, file.name + ".damaged"};
    // Counts up to the first free name: with "a.damaged" and "a.damaged1" taken, "a" becomes
    // "a.damaged2".
    for (std::uint32_t number = 1; aside.lookUp().isZero(); ++number)
        aside.name = file.name + ".damaged" + std::to_string(number);
    Status const status = file.renameTo(aside.name);
    return status == NO_SUCH_FILE ? Status{} : status;
}

} // namespace

void EncryptedFile::prepare(std::string const& text, std::string const& /*header*/,
                            std::string const& /*descriptions*/)
{
    text_ = text;
}

Status EncryptedFile::write()
{
    // Comes before the check for an empty text, so a `write` without rows still settles.
    Status status = settle();
    if (status.isNegative() || text_.empty())
        return status;
    status = create([this](Storage::IOutStream& file) { return IntermediateFormat::encrypt(text_, file); });
    if (status.isNegative())
        return status;
    // An earlier file of this name has vanished: it stays in the list, so that its loss is reported.
    for (Intermediate& earlier : waiting_)
        if (earlier.file == currentFile())
            earlier.file.name += ".lost";
    waiting_.push_back({currentFile(), getFileSize()});
    return {};
}

std::vector<DeviceFile> EncryptedFile::listedFiles() const
{
    std::vector<DeviceFile> files;
    for (Intermediate const& intermediate : waiting_)
        files.push_back(intermediate.file);
    return files;
}

std::uint64_t EncryptedFile::totalSize() const
{
    std::uint64_t total = 0;
    for (Intermediate const& intermediate : waiting_)
        total += intermediate.size;
    return total;
}

Status EncryptedFile::readBack(std::size_t enough, std::string& rows)
{
    Status newDamage;
    // Takes whole files. If three files give 400, 500 and 300 bytes and `enough` is 1000, all
    // three become sources, with 1200 bytes.
    for (sourceCount_ = 0; sourceCount_ < waiting_.size() && rows.size() < enough; ++sourceCount_) {
        Intermediate& source = waiting_[sourceCount_];
        std::string content;
        Status const status = source.file.read(content);
        if (status.isNegative() && !isOutOfReach_(source.file, status))
            return status;

        // The size is compared too, as a file that has been cut short might still decrypt.
        bool const intact = IntermediateFormat::decrypt(content, rows) && content.size() >= source.size;
        // Sets the mark and asks for the old one at once. The first call finds it unset, logs the
        // damage and fails; the next finds it set and goes on with what could be read.
        if (std::exchange(source.damaged, !intact) || intact)
            continue;
        newDamage = logFileFailure(status.isNegative() ? status : DATA_MISSING, source.file, series().info);
    }
    return newDamage;
}

/// Waiting for such a file would stop the recorder for good.
bool EncryptedFile::isOutOfReach_(DeviceFile const& file, Status status) const
{
    // The recorder's own device may become usable again, so its failure is passed on and the
    // caller can try again.
    return status == NO_SUCH_FILE || (status == DEVICE_UNUSABLE && file.device != series().device);
}

DeviceFile EncryptedFile::receipt_() const
{
    return {series().device, FileNames::scratchName(series().pattern, ".lst")};
}

Status EncryptedFile::writeReceipt(DeviceFile const& draft)
{
    std::string names = draft.name + LINE_END.str();
    // The receipt holds names without devices, so it can only speak for sources on its own device.
    for (Intermediate const& source : llvm::makeArrayRef(waiting_).take_front(sourceCount_))
        if (source.file.device == draft.device)
            names.append(source.file.name).append(LINE_END);

    // Both are set before the write, as even a failed one may leave a receipt that `settle` has to
    // remove.
    absentReceipt_ = {};
    hasWrittenReceipt_ = true;
    std::uint32_t size = 0;
    return receipt_().write([&](Storage::IOutStream& file) { return writeText(file, names); }, size);
}

void EncryptedFile::releaseSources()
{
    // `sourceCount_` keeps its value, so this may follow each `readBack` only once.
    auto const end = waiting_.begin() + static_cast<std::ptrdiff_t>(sourceCount_);
    converted_.assign(waiting_.begin(), end);
    waiting_.erase(waiting_.begin(), end);
}

bool EncryptedFile::needsSettling() const
{
    return !series().device.empty() && (hasWrittenReceipt_ || expectsLeftovers_);
}

Status EncryptedFile::settle()
{
    // The leftovers come first, because `readReceipt_` moves the converted ones out of `waiting_`.
    if (expectsLeftovers_)
        if (Status const status = findLeftovers_(); status.isNegative())
            return status;
    DeviceFile const receipt = receipt_();
    // Device and name are both compared, so a change of device or pattern has the new place looked
    // at.
    if (receipt == absentReceipt_)
        return {};
    // After a receipt of this run, `converted_` is already right: it holds the sources if the
    // report was published, and is empty if not, so that they go on waiting.
    if (Status const status = hasWrittenReceipt_ ? Status{} : readReceipt_(); status.isNegative())
        return logFileFailure(status, receipt, series().info);
    Status status = discardConverted_();
    // The receipt goes last. If it went first, an interruption would leave converted sources that
    // look like waiting ones, and their rows would be reported twice.
    if (!status.isNegative())
        status = removeLogged(receipt, series().info);
    if (status.isNegative())
        return status;
    absentReceipt_ = receipt;
    hasWrittenReceipt_ = false;
    return {};
}

Status EncryptedFile::readReceipt_()
{
    converted_.clear();
    DeviceFile const receipt = receipt_();
    std::string content;
    if (Status const status = receipt.read(content, MAX_RECEIPT_SIZE); status.isNegative())
        return status == NO_SUCH_FILE ? Status{} : status;

    CsvParser names(content, LINE_END);
    auto const draft = names.next();
    if (!draft)
        return {};
    if (*draft != FileNames::draftName(reportPattern_)) {
        passOver_(receipt, *draft);
        return {};
    }
    // A draft that is still there means that the report was not published. The lookup's success is
    // then returned with `converted_` empty, and the sources stay in `waiting_`.
    if (Status const status = DeviceFile{series().device, draft->str()}.lookUp(); status != NO_SUCH_FILE)
        return status;
    // Only a file that the ledger lists with its mark is one of the sources: another may have the name
    // now. That holds also where no leftovers are taken up.
    std::vector<DeviceFile> listed;
    if (Status const status = ledger().read(series().device, listed); status.isNegative())
        return status;

    while (auto const name = names.next()) {
        // A time may print colons, so only a drive stands for another device here.
        if (!Filesystem::Path::staysOnDevice(*name, Filesystem::DevicePrefix::Drive) ||
            !FileNames::matches(*name, series().pattern)) {
            passOver_(receipt, *name);
            continue;
        }
        DeviceFile const file{series().device, name->str()};
        if (!llvm::is_contained(listed, file))
            continue;
        auto const source =
            llvm::find_if(waiting_, [&](Intermediate const& leftover) { return leftover.file == file; });
        if (source == waiting_.end()) {
            converted_.push_back({file});
            continue;
        }
        // Copied before `erase`, which invalidates the iterator.
        converted_.push_back(*source);
        waiting_.erase(source);
    }
    return {};
}

void EncryptedFile::passOver_(DeviceFile const& receipt, llvm::StringRef name) const
{
    Log::bareEvent(INVALID_ARGUMENT, series().info.node()).addText(receipt.name).addText(name).send();
}

Status EncryptedFile::discardConverted_()
{
    std::vector<DeviceFile> leaving;
    for (Intermediate const& done : converted_)
        leaving.push_back(done.file);
    // A file leaves the list only once it is dealt with, so after a failure the next `settle`
    // resumes with the same one.
    for (; !converted_.empty(); converted_.pop_back()) {
        DeviceFile const& file = converted_.back().file;
        Status const status = converted_.back().damaged ? setAside(file) : file.remove();
        if (status.isNegative() && !isOutOfReach_(file, status))
            return logFileFailure(status, file, series().info);
    }
    // The ledger comes after the files. In the other order, an interruption would leave files that
    // no ledger lists, and nobody would take them up again.
    return ledger().letGo(leaving, listedFiles(), series().device);
}

/// The file number cannot tell which they are: it counts converted files too, and may lag behind. Nor can
/// their names, which another pattern may give; the ledger can.
Status EncryptedFile::findLeftovers_()
{
    std::vector<DeviceFile> listed;
    if (Status const status = ledger().read(series().device, listed); status.isNegative())
        return status;
    // The ledger lists the files already waiting too, so adding to them would count these twice.
    waiting_.clear();
    for (DeviceFile& file : listed) {
        std::uint32_t const size =
            Filesystem::fileSize(Filesystem::Device(file.device), Filesystem::Path(file.name));
        waiting_.push_back({std::move(file), size});
    }
    // Cleared only here, so that a ledger that could not be read is tried again.
    expectsLeftovers_ = false;
    return {};
}

} // namespace kora::KrData
