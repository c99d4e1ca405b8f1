/*
 * Gives each file of a recording its name and its place in the rotation. A new file is written
 * under a draft name, gets a free name, is listed in the ledger where that is called for, and is
 * then renamed. Only after the rename do the counter and the current file move on and the oldest
 * file of a ring go, so an earlier failure leaves them as they were. `reset` comes first and, for
 * an interrupted recording, `setFileNumber` and then `recover`, before the next file is written.
 */
#include "JxData/Files/FileCreator.h"

#include "JxCmp/Log/Log.h"
#include "JxData/Files/FileNames.h"
#include "JxData/Files/ListFiles.h"
#include "JxData/StatusWords.h"

#include <algorithm>

namespace kora::KrData {

void FileCreator::reset(bool ring)
{
    ring_ = ring;
    interrupted_ = false;
    number_.reset();
    nextSuffix_ = 1;
    current_ = {};
    size_ = 0;
    files_.clear();
    ledgerInUse_ = false;
    isLedgerBehind_ = true; // A ring's may still list an earlier recording's files.
}

void FileCreator::setFileNumber(std::uint32_t number)
{
    number_.setTo(number);
    interrupted_ = number > 0;
    ledgerInUse_ = interrupted_ && ledger_ && ring_;
}

std::uint32_t FileCreator::filesLeft() const
{
    // The inner minimum keeps the unsigned difference from wrapping when the count is above the
    // limit: 7 files with a limit of 5 give 5 - 5 = 0.
    return ring_ ? NO_FILE_LIMIT : fileLimit_() - std::min(getFileNumber(), fileLimit_());
}

Status FileCreator::recover()
{
    if (!interrupted_)
        return {};
    // A ring may have started more files than it keeps: number 12 with a limit of 5 looks for 5.
    // Outside a ring nothing is rotated, so the latest file is enough.
    std::uint32_t const count = ring_ ? std::min(getFileNumber(), fileLimit_()) : 1;
    std::deque<DeviceFile> own;
    if (ledger_ && ring_) {
        std::vector<DeviceFile> listed;
        if (Status const status = ledger_->read(series_.device, listed); status.isNegative())
            return status;
        // The ledger is oldest first, so the newest are at its end: of 7 listed with a count of 5,
        // the first 2 are left out. The minimum keeps the iterator from going before the beginning
        // when fewer are listed.
        auto const newest =
            listed.end() - static_cast<std::ptrdiff_t>(std::min<std::size_t>(count, listed.size()));
        own.assign(newest, listed.end());
        ledgerInUse_ = true;
    } else {
        std::deque<DeviceFile> named;
        if (Status const status = listFiles(series_.device, series_.pattern, NO_FILE_LIMIT, named);
            status.isNegative())
            return status;
        // Walks back from the newest and puts each file in front, so `own` ends up oldest first,
        // as `rotate_` needs it.
        for (auto file = named.rbegin(); file != named.rend() && own.size() < count; ++file)
            if (isOwnFile(*file))
                own.push_front(std::move(*file));
    }
    files_ = std::move(own);
    if (!files_.empty())
        current_ = files_.back();
    // Cleared only here, so that after a failed listing the next call tries again.
    interrupted_ = false;
    return {};
}

/// The stand-in for a pattern that gives no name stays on the device, and is logged where it is used.
Status FileCreator::checkPattern() const
{
    // A time prints colons of its own, so only the pattern's own text may name another device.
    std::string const& configured = series_.configuredPattern;
    if (Status const status = checkName_(FileNames::wildcards(configured), Filesystem::DevicePrefix::Any);
        status.isNegative())
        return status;
    std::optional<std::string> const name = FileNames::printName(configured);
    return name ? checkName_(*name) : Status{};
}

Status FileCreator::checkName_(std::string const& name, Filesystem::DevicePrefix refused) const
{
    if (Filesystem::Path::staysOnDevice(name, refused))
        return {};
    Log::bareEvent(FILE_NAME_NOT_GENERATED, series_.info.node()).addText(series_.configuredPattern).send();
    return FILE_NAME_NOT_GENERATED;
}

Status FileCreator::create(DeviceFile::Content content)
{
    if (Status const status = checkPattern(); status.isNegative())
        return status;
    Status const status = writeDraft(content);
    return removeDraftAfter_(status.isNegative() ? status : publishDraft());
}

Status FileCreator::recreate(DeviceFile::Content content)
{
    // The same name on the device now in use. No free name is sought and the counter stays, since
    // this file has already been counted.
    DeviceFile const file{series_.device, current_.name};
    Status status = writeDraft(content);
    if (!status.isNegative())
        status = renameDraft_(file);
    // The rotation must later delete the file where it is now, not on the earlier device.
    if (!status.isNegative() && !files_.empty())
        files_.back() = file;
    return removeDraftAfter_(status);
}

Status FileCreator::removeDraftAfter_(Status status) const
{
    if (status.isNegative())
        draft().remove(); // If it stays, the next draft replaces it.
    return status;
}

Status FileCreator::writeDraft(DeviceFile::Content content)
{
    if (!ledger_)
        return draft().write(content, draftSize_);
    return draft().write(
        [&](Storage::IOutStream& file) {
            MarkingStream marked(file);
            Status const status = content(marked);
            // Taken even if the content failed. `create` goes on to use the mark only after
            // success.
            draftMark_ = marked.mark();
            return status;
        },
        draftSize_);
}

DeviceFile FileCreator::draft() const
{
    return {series_.device, FileNames::draftName(series_.pattern)};
}

Status FileCreator::publishDraft()
{
    DeviceFile file{series_.device, {}};
    // A copy, so that a failed attempt uses up no suffix.
    std::uint32_t nextSuffix = nextSuffix_;
    if (Status const status = findFreeName_(file, nextSuffix); status.isNegative())
        return status;
    if (Status const status = listsFiles_() ? claim_(file) : Status{}; status.isNegative())
        return status;
    if (Status const status = renameDraft_(file); status.isNegative())
        return status;
    // Must come before `rotate_`, which sets the flag again when the ledger fails to let the
    // oldest file go.
    isLedgerBehind_ = false;
    nextSuffix_ = nextSuffix;
    number_.increase();
    if (ring_)
        rotate_();
    return {};
}

Status FileCreator::findFreeName_(DeviceFile& file, std::uint32_t& nextSuffix) const
{
    std::string const plain = FileNames::generateName(series_.pattern, series_.info);
    // Carries on from the current file's suffix, which matters after a restart, when `nextSuffix_`
    // is 1 again. With "LOG_7.csv" as the current file and "LOG.csv" as the plain name, the search
    // starts at 7, finds that taken if the file is still there, and goes on to "LOG_8.csv".
    nextSuffix = std::max(nextSuffix, FileNames::suffixOf(current_.name, plain));
    bool const mayBePlain = FileNames::isTimeBased(series_.pattern) || getFileNumber() == 0;
    file.name = mayBePlain ? plain : FileNames::withSuffix(plain, nextSuffix++);

    Status status;
    // A look-up that succeeds means that the name is taken. Only `NO_SUCH_FILE` counts as free;
    // another failure ends the search and is returned, as is a refused name.
    while ((status = checkName_(file.name)).isZero() && (status = file.lookUp()).isZero())
        file.name = FileNames::withSuffix(plain, nextSuffix++);
    return status == NO_SUCH_FILE ? Status{} : status;
}

Status FileCreator::renameDraft_(DeviceFile const& file)
{
    if (Status const status = draft().renameTo(file.name); status.isNegative())
        return status;
    current_ = file;
    size_ = draftSize_;
    return {};
}

/// The oldest file goes only when its successor is there, and then a ledger lets it go. One that resists
/// twice is left alone.
void FileCreator::rotate_()
{
    std::erase(files_, current_); // An earlier file of this name has vanished.
    files_.push_back(current_);
    if (files_.size() <= fileLimit_())
        return;
    // A copy, since `pop_front` destroys the element while the ledger still needs its name and
    // device.
    DeviceFile const oldest = files_.front();
    if (oldest.remove().isNegative())
        oldest.remove();
    files_.pop_front();
    // A ledger that still lists it is written anew with the next file.
    std::vector<DeviceFile> const staying(files_.begin(), files_.end());
    if (ledger_ && ledger_->letGo(oldest, staying, series_.device).isNegative())
        isLedgerBehind_ = true;
}

Status FileCreator::claim_(DeviceFile const& file)
{
    // Must read the flag before the next line sets it. If the rename then fails, the flag stays
    // set and the next listing is a full rewrite.
    Status const status = ledger_->add(file, draftMark_, listedFiles(), isLedgerBehind_);
    isLedgerBehind_ = true; // Until the file has its name.
    // Set even after a failed listing, which may have left something on the device for
    // `forgetFiles` to clear.
    ledgerInUse_ = ring_;
    return status;
}

Status FileCreator::forgetFiles()
{
    if (!ledgerInUse_)
        return {};
    std::vector<DeviceFile> const leaving(files_.begin(), files_.end());
    // Nothing stays, so the list goes as a whole. On failure `ledgerInUse_` stays set and the call
    // can be repeated.
    if (Status const status = ledger_->letGo(leaving, {}, series_.device); status.isNegative())
        return status;
    ledgerInUse_ = false;
    return {};
}

} // namespace kora::KrData
