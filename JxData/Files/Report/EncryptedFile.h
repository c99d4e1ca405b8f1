#pragma once

#include "JxData/Files/FileCreator.h"

#include <vector>

namespace kora::KrData {

/// Stores each batch enciphered in an intermediate file of its own, and keeps the files until their rows
/// are in a report. A `reset` does not forget them.
///
/// A report cannot appear and its sources go in one step. So a receipt on the device names the sources
/// and the report's draft beforehand. Whoever finds a receipt whose draft is gone knows that the report
/// is there, and that the sources must not be converted again.
///
/// Nor do the files tell whose they are, so a ledger lists those that wait (`FileLedger`), and after a
/// restart only these are taken up. Any other file that the pattern can have named is left alone. Anyone
/// may have written a receipt, so it counts only where it names the draft of a report of `reportPattern`,
/// and it decides only about files that the ledger lists with their marks; a name that this writer's
/// pattern cannot give is passed over, with a warning in the log.
class EncryptedFile final : public FileCreator {
public:
    EncryptedFile(FileSeries const& series, std::string const& reportPattern)
        : FileCreator(series), reportPattern_(reportPattern)
    {
        keepLedger(LedgerUse::Always);
    }

    void prepare(std::string const& text, std::string const& header,
                 std::string const& descriptions) override;
    Status write() override;
    bool isFull() const override { return false; }
    void reset(bool /*ring*/) override { FileCreator::reset(false); }

    /// Has `settle` take up the files that an interrupted recording left on the device.
    void expectLeftovers() { expectsLeftovers_ = true; }
    /// Completes or undoes a conversion that stopped halfway, and takes up leftovers. Until it has
    /// succeeded, no report may be drafted and no draft removed.
    Status settle();
    bool needsSettling() const;

    bool hasWaitingFiles() const { return !waiting_.empty(); }
    /// Of the waiting files, in bytes.
    std::uint64_t totalSize() const;

    /// Reads the oldest files, until `rows` holds `enough` bytes; these are the next report's sources.
    ///
    /// A file that is missing or damaged fails this once. After that, what can be read of it must do,
    /// and a damaged one is set aside instead of deleted.
    Status readBack(std::size_t enough, std::string& rows);
    /// To be called when the draft of their report is complete.
    Status writeReceipt(DeviceFile const& draft);
    /// To be called when their report is published. `settle` then deletes them.
    void releaseSources();

protected:
    /// The waiting files.
    std::vector<DeviceFile> listedFiles() const override;

private:
    struct Intermediate {
        DeviceFile file;
        std::uint32_t size = 0;
        bool damaged = false;
    };

    DeviceFile receipt_() const;
    bool isOutOfReach_(DeviceFile const& file, Status status) const;
    Status readReceipt_();
    void passOver_(DeviceFile const& receipt, llvm::StringRef name) const;
    /// Deletes the converted files, newest first, and then has the ledgers of their devices let them go.
    Status discardConverted_();
    Status findLeftovers_();

    std::string const& reportPattern_;
    llvm::StringRef text_;
    std::vector<Intermediate> waiting_; ///< Oldest first.
    std::size_t sourceCount_ = 0;       ///< How many of them `readBack` took.
    std::vector<Intermediate> converted_;
    DeviceFile absentReceipt_; ///< Where there is known to be none.
    bool hasWrittenReceipt_ = false;
    bool expectsLeftovers_ = false;
};

} // namespace kora::KrData
