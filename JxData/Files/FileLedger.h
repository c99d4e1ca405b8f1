#pragma once

#include "JxData/Files/DeviceFile.h"
#include "JxData/InfoProvider.h"

#include <llvm/ADT/ArrayRef.h>

#include <vector>

namespace kora::KrData {

/// A writer's list of its files on a device, kept there as `~<pattern>.own`. A report or an intermediate
/// file tells nothing of whose it is, and another writer's pattern may give the same names, so after a
/// restart the ledger alone tells a writer its files.
///
/// A file is listed just before it takes its name, and let go just before it is deleted, so the ledger
/// lists each file of its writer that is there. A name that a cut or a failure kept from being taken is
/// dropped by the writer's next rewrite of the list, and by the first reading after a restart, so that
/// the ledger does not come to list a file that another writer makes under it. An entry is appended, and
/// a cut leaves at most a line without its end, which names nothing; the whole list is replaced through a
/// `Storage::Replacement`, so a cut leaves the old list or the new one.
///
/// Its writer's context alone uses it. Every call waits for the device.
class FileLedger {
public:
    /// The references follow the configuration.
    FileLedger(std::string const& pattern, InfoProvider const& info) : pattern_(pattern), info_(info) {}

    /// Before the file takes its name.
    Status add(DeviceFile const& made);
    /// Before files go from a device: its ledger then names only those of `staying` that are on it and
    /// that the pattern can give, in their order. Where that is none, the ledger goes.
    Status keep(std::string const& device, llvm::ArrayRef<DeviceFile> staying);
    /// The files that the device's ledger names and that are there, oldest first; none without a ledger.
    /// A name that the pattern cannot give, or that would leave the device, is passed over and logged with
    /// a warning. A ledger that names more is rewritten.
    Status read(std::string const& device, std::vector<DeviceFile>& files);

    /// The ledger itself.
    DeviceFile file(std::string const& device) const;

private:
    /// Finishes or undoes a replacement that a cut or a failure interrupted, once for each device in use.
    Status settle_(std::string const& device);

    std::string const& pattern_;
    InfoProvider const& info_;
    std::string settledDevice_;
    bool isSettled_ = false;
};

} // namespace kora::KrData
