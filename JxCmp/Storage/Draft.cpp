#include "JxCmp/Storage/Draft.h"

#include "JxBase/CString.h"
#include "JxCmp/Storage/Directory.h"
#include "JxCmp/Storage/FileStreams.h"

#include <mutex>
#include <utility>
#include <vector>

namespace kora::Storage {
namespace {

using Filesystem::Device;
using Filesystem::NO_SUCH_FILE;
using Filesystem::Path;

constexpr std::uint32_t WRITE_BUFFER_SIZE = 32768;

Status findFile(Device const& device, Path const& path)
{
    Runtime::FileRecord record{};
    Runtime::FileInfoBlock call{.device = device.c_str(), .name = path.c_str(), .record = &record};
    return callUntilDone(Runtime::FileInfo, call);
}

Status renameFile(Device const& device, Path const& from, Path const& to)
{
    Runtime::FileRenameBlock call{.device = device.c_str(), .oldName = from.c_str(), .newName = to.c_str()};
    return callUntilDone(Runtime::FileRename, call);
}

/// A missing file counts as removed.
Status removeFile(Device const& device, Path const& path)
{
    Status const status = File().remove(path.c_str(), device.c_str());
    return status == NO_SUCH_FILE ? Status{} : status;
}

/// Guards the list of the replacements under way. Its nodes are the replacements themselves, so that it
/// holds no memory of its own: a module's heap goes when the module is unloaded.
std::mutex claimsMutex;

Path withSuffix(Path const& target, llvm::StringRef suffix)
{
    return Path(target.c_str() + suffix.str());
}

/// A name that the device cannot hold names no file.
Status findDraft(Device const& device, Path const& draft)
{
    return draft.fitsDevice() ? findFile(device, draft) : NO_SUCH_FILE;
}

/// What `Replacement::settle` does, for a caller that holds the lock of the claims.
Status settleUnclaimed(Device const& device, Path const& target)
{
    Path const whole = withSuffix(target, Replacement::WHOLE_SUFFIX);
    if (Status const found = findDraft(device, whole); found.isZero()) {
        Status status = findFile(device, target);
        if (status.isZero())
            status = removeFile(device, whole);
        else if (status == NO_SUCH_FILE)
            status = renameFile(device, whole, target);
        if (status.isNegative())
            return status;
    } else if (found != NO_SUCH_FILE) {
        return found;
    }
    // Looked for first, so that settling a file that no save left unfinished writes nothing.
    Path const part = withSuffix(target, Replacement::PART_SUFFIX);
    Status const found = findDraft(device, part);
    return found.isZero() ? removeFile(device, part) : found == NO_SUCH_FILE ? Status{} : found;
}

/// The targets of the whole drafts in the device's top folder.
Status findWholeDrafts(Device const& device, std::vector<Path>& targets)
{
    return forEachEntry(device.c_str(), [&](Runtime::DirectoryEntry const& entry) {
        if (llvm::StringRef const name = fieldText(entry.name);
            name.endswith_insensitive(Replacement::WHOLE_SUFFIX))
            targets.emplace_back(name.drop_back(Replacement::WHOLE_SUFFIX.size()));
    });
}

} // namespace

Status Draft::write(Content content, std::uint32_t& size) const
{
    File file(WRITE_BUFFER_SIZE);
    Status status = file.create(path_.c_str(), device_.c_str(), File::IfPresent::Replace);
    if (status.isNegative())
        return status;
    OutStreamFile stream(file);
    status = content(stream);
    size = file.size();
    return status.isNegative() ? status : file.close();
}

Status Draft::renameTo(Path const& name) const
{
    return renameFile(device_, path_, name);
}

Status Draft::remove() const
{
    return removeFile(device_, path_);
}

bool Replacement::isDraftName(llvm::StringRef name)
{
    return name.endswith_insensitive(PART_SUFFIX) || name.endswith_insensitive(WHOLE_SUFFIX);
}

bool Replacement::fits(Path const& target)
{
    static_assert(WHOLE_SUFFIX.size() >= PART_SUFFIX.size());
    return withSuffix(target, WHOLE_SUFFIX).fitsDevice();
}

Replacement* Replacement::claims_ = nullptr;

bool Replacement::isClaimed_(Device const& device, Path const& target)
{
    for (Replacement const* claim = claims_; claim; claim = claim->nextClaim_)
        if (llvm::StringRef(claim->device_.c_str()) == device.c_str() &&
            llvm::StringRef(claim->target_.c_str()).equals_insensitive(target.c_str()))
            return true;
    return false;
}

Status Replacement::settle(Device const& device, Path const& target)
{
    std::lock_guard const lock(claimsMutex);
    return isClaimed_(device, target) ? Status{} : settleUnclaimed(device, target);
}

Status Replacement::settleFolder(Device const& device)
{
    std::vector<Path> targets;
    Status status = findWholeDrafts(device, targets);
    for (auto target = targets.begin(); !status.isNegative() && target != targets.end(); ++target)
        status = settle(device, *target);
    return status;
}

Replacement::Replacement(Device device, Path target)
    : device_(std::move(device)), target_(std::move(target)),
      part_(device_, withSuffix(target_, PART_SUFFIX)), whole_(device_, withSuffix(target_, WHOLE_SUFFIX))
{
}

Replacement::~Replacement()
{
    // If one stays, the next access removes it.
    if (stage_ == Stage::Drafting)
        part_.remove();
    else if (stage_ == Stage::Whole)
        whole_.remove();
    if (claimed_) {
        std::lock_guard const lock(claimsMutex);
        Replacement** link = &claims_;
        while (*link != this)
            link = &(*link)->nextClaim_;
        *link = nextClaim_;
    }
}

Status Replacement::begin()
{
    std::lock_guard const lock(claimsMutex);
    if (Status const status = settleUnclaimed(device_, target_); status.isNegative())
        return status;
    nextClaim_ = std::exchange(claims_, this);
    claimed_ = true;
    stage_ = Stage::Drafting;
    return {};
}

Status Replacement::seal()
{
    if (Status const status = part_.renameTo(whole_.path()); status.isNegative())
        return status;
    stage_ = Stage::Whole;
    return {};
}

Status Replacement::publish()
{
    stage_ = Stage::Publishing;
    if (Status const status = removeFile(device_, target_); status.isNegative())
        return status;
    return whole_.renameTo(target_);
}

} // namespace kora::Storage
