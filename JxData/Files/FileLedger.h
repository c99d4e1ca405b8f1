#pragma once

#include "JxCmp/Storage/Sha256Streams.h"
#include "JxData/Files/DeviceFile.h"
#include "JxData/InfoProvider.h"

#include <llvm/ADT/ArrayRef.h>
#include <llvm/ADT/StringMap.h>

#include <optional>
#include <vector>

namespace kora::KrData {

/// What tells a file from another writer's under the same name: its size, and a digest of its first bytes.
struct FileMark {
    /// Of a file as it is on the device; none where it is missing.
    static Status of(DeviceFile const& file, std::optional<FileMark>& mark);

    friend bool operator==(FileMark const&, FileMark const&) = default;

    std::uint32_t size = 0;
    Storage::Digest head{};
};

/// Passes the bytes of a file on, and takes its mark from them.
class MarkingStream final : public Storage::IOutStream {
public:
    explicit MarkingStream(Storage::IOutStream& inner) : inner_(inner) {}

    Status write(void const* data, std::uint32_t length) override;
    Status flush() override { return inner_.flush(); }
    /// Once, after the last byte.
    FileMark mark();

private:
    Storage::IOutStream& inner_;
    Storage::Sha256 head_;
    std::uint32_t size_ = 0;
};

/// A writer's list of its files on a device, kept there under the pattern's scratch name with `.own`. A
/// report or an intermediate file tells nothing of whose it is, and another writer's pattern may give the
/// same names, so after a restart the ledger alone tells a writer its files.
///
/// A file is listed with its mark just before it takes its name, and let go once it is deleted (or, in a
/// ring, left alone after its deletion failed twice), so the ledger lists each file of its writer that is
/// there and that it has not left alone. An entry whose name a cut or a failure kept from
/// being taken, or whose file has gone, may name another writer's file later; that file does not bear the
/// mark, and is not the writer's. An entry is appended, and a cut leaves at most a line without its end,
/// which names nothing; the whole list is replaced through a `Storage::Replacement`, so a cut leaves the old
/// list or the new one.
///
/// Each failure is logged, naming the ledger or the listed file. Its writer's context alone uses it. Every
/// call waits for the device.
class FileLedger {
public:
    /// The references follow the configuration.
    FileLedger(std::string const& pattern, InfoProvider const& info) : pattern_(pattern), info_(info) {}

    /// Before the file takes its name. Where the list on the device may differ from the writer's, after a
    /// failure or from an earlier recording, `rewrite` has it written anew: `staying`, then the file.
    Status add(DeviceFile const& file, FileMark const& mark, llvm::ArrayRef<DeviceFile> staying,
               bool rewrite);
    /// Once `leaving` files have gone: the ledger of `device`, the writer's, and of each of their devices
    /// then lists only those of `staying` that are on it and that it has listed, in their order. Where that
    /// is none, the ledger goes. Another device that is gone is passed over.
    Status letGo(llvm::ArrayRef<DeviceFile> leaving, llvm::ArrayRef<DeviceFile> staying,
                 std::string const& device);
    /// The files that the device's ledger lists and that are there with their marks, oldest first; none
    /// without a ledger. A name that the pattern cannot give, or that would leave the device, is passed
    /// over and logged with a warning. A ledger that lists more is rewritten.
    Status read(std::string const& device, std::vector<DeviceFile>& files);

    /// The ledger itself.
    DeviceFile file(std::string const& device) const;

private:
    /// Finishes or undoes a replacement that a cut or a failure interrupted, once for each device in use.
    Status settle_(std::string const& device);
    Status keep_(std::string const& device, llvm::ArrayRef<DeviceFile> staying);
    Status append_(DeviceFile const& file, FileMark const& mark);
    static std::string key_(DeviceFile const& file) { return file.device + ':' + file.name; }

    std::string const& pattern_;
    InfoProvider const& info_;
    llvm::StringMap<FileMark> marks_; ///< Of the files listed, by device and name.
    std::string settledDevice_;
    bool isSettled_ = false;
};

} // namespace kora::KrData
