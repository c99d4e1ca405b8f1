/// Files that appear whole or not at all. A file is written under a draft name, and takes the name it is
/// meant for only once it is whole and closed.
///
/// Every call on the device waits while the runtime is busy, so those belong to the deferred context and
/// idle time; `Replacement::isDraftName` and `Replacement::fits` only read their argument, and any context
/// may call them.
#pragma once

#include "JxCmp/Storage/Filesystem.h"
#include "Platform/Services/Streams.h"

#include <llvm/ADT/STLFunctionalExtras.h>
#include <llvm/ADT/StringRef.h>

#include <cstdint>
#include <utility>

namespace kora::Storage {

/// A file under its draft name.
class Draft {
public:
    using Content = llvm::function_ref<Status(IOutStream&)>;

    Draft(Filesystem::Device device, Filesystem::Path path)
        : device_(std::move(device)), path_(std::move(path))
    {
    }

    Filesystem::Path const& path() const { return path_; }

    /// Makes the draft anew from `content`, closes it and tells its size. A failure may leave a part.
    Status write(Content content, std::uint32_t& size) const;
    /// Refuses a name that exists.
    Status renameTo(Filesystem::Path const& name) const;
    /// A missing draft counts as removed.
    Status remove() const;

private:
    Filesystem::Device device_;
    Filesystem::Path path_;
};

/// The new content of a file, written beside it, that takes its place. The new content is written under
/// the target's name with `PART_SUFFIX`, and named with `WHOLE_SUFFIX` once it is whole and closed
/// (`seal`); then the target is removed, since a rename may refuse to replace a file, and the whole draft
/// takes its name (`publish`).
///
/// `settle`, before any other access of a target, deals with what an interrupted replacement left: a whole
/// draft where the target is missing takes its name, one beside the target is stale and goes, and a part
/// goes. So the target is always the old file or the new one, whole, and a draft is never read as data.
/// A draft name that the device cannot hold names no file, and settling passes over it; `fits` tells
/// whether a target has room for both draft names. Suffixes are told in any letter case, as devices that
/// ignore it see them.
///
/// One replacement of a file at a time. While it runs, settling its target elsewhere, under its name in
/// any letter case, leaves its drafts alone; a lock guards that, and is held only for the file calls of a
/// settling.
class Replacement {
public:
    static constexpr llvm::StringLiteral PART_SUFFIX = ".krpart";
    static constexpr llvm::StringLiteral WHOLE_SUFFIX = ".krwhole";

    /// Whether the name is a draft's, and no file in its own right. Touches no file.
    static bool isDraftName(llvm::StringRef name);
    /// Whether the device can hold both draft names of the target. Touches no file.
    static bool fits(Filesystem::Path const& target);
    /// A failed file call fails it; nothing is read or written under the target before it succeeded.
    static Status settle(Filesystem::Device const& device, Filesystem::Path const& target);
    /// Settles each target of a whole draft in the device's top folder, so that a file which a cut left
    /// only as its whole draft is there under its own name. A failed file call fails it.
    static Status settleFolder(Filesystem::Device const& device);

    Replacement(Filesystem::Device device, Filesystem::Path target);
    /// Removes a draft that was not published.
    ~Replacement();
    Replacement(Replacement const&) = delete;
    Replacement& operator=(Replacement const&) = delete;

    /// Settles the target and claims it for this replacement. Before `draft` is written.
    Status begin();
    /// Where the new content goes, to be closed before `seal`.
    Filesystem::Path const& draft() const { return part_.path(); }
    /// Names the closed draft whole. From here on a settle takes it for the target where that is missing.
    Status seal();
    /// After `seal`: the whole draft takes the target's place. After a failure, what is left is settled at
    /// the next access.
    Status publish();

private:
    enum class Stage {
        Idle,
        Drafting,
        Whole,
        Publishing,
    };

    static bool isClaimed_(Filesystem::Device const& device, Filesystem::Path const& target);

    Filesystem::Device const device_;
    Filesystem::Path const target_;
    Draft const part_;
    Draft const whole_;
    Stage stage_ = Stage::Idle;
    bool claimed_ = false;
    Replacement* nextClaim_ = nullptr;
    static Replacement* claims_; ///< The replacements under way.
};

} // namespace kora::Storage
