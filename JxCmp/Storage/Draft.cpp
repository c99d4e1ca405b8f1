#include "JxCmp/Storage/Draft.h"

#include "JxCmp/Storage/FileStreams.h"

#include <mutex>
#include <utility>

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

/// What `Replacement::settle` does, for a caller that holds the lock of the claims.
Status settleUnclaimed(Device const& device, Path const& target)
{
    Path const whole = withSuffix(target, Replacement::WHOLE_SUFFIX);
    if (Status const found = findFile(device, whole); found.isZero()) {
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
    Status const found = findFile(device, part);
    return found.isZero() ? removeFile(device, part) : found == NO_SUCH_FILE ? Status{} : found;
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
    return name.endswith(PART_SUFFIX) || name.endswith(WHOLE_SUFFIX);
}

Replacement* Replacement::claims_ = nullptr;

bool Replacement::isClaimed_(Device const& device, Path const& target)
{
    for (Replacement const* claim = claims_; claim; claim = claim->nextClaim_)
        if (llvm::StringRef(claim->device_.c_str()) == device.c_str() &&
            llvm::StringRef(claim->target_.c_str()) == target.c_str())
            return true;
    return false;
}

Status Replacement::settle(Device const& device, Path const& target)
{
    std::lock_guard const lock(claimsMutex);
    return isClaimed_(device, target) ? Status{} : settleUnclaimed(device, target);
}

Replacement::Replacement(Device device, Path target)
    : device_(std::move(device)), target_(std::move(target)),
      part_(device_, withSuffix(target_, PART_SUFFIX)), whole_(device_, withSuffix(target_, WHOLE_SUFFIX))
{
}

Replacement::~Replacement()
{
    if (stage_ == Stage::Drafting)
        part_.remove(); // If it stays, the next access removes it.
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

Status Replacement::publish()
{
    if (Status const status = part_.renameTo(whole_.path()); status.isNegative())
        return status;
    stage_ = Stage::Whole;
    if (Status const status = removeFile(device_, target_); status.isNegative())
        return status;
    return whole_.renameTo(target_);
}

} // namespace kora::Storage
