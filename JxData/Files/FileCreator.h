#pragma once

#include "JxData/Counter.h"
#include "JxData/Files/DeviceFile.h"
#include "JxData/Files/FileLedger.h"
#include "JxData/Files/IStorageWriter.h"
#include "JxData/InfoProvider.h"

#include <deque>
#include <optional>

namespace kora::KrData {

/// A limit of files that no recording reaches.
inline constexpr std::uint32_t NO_FILE_LIMIT = 0x7FFFFFFF;

/// Where a writer's files go, and how many there may be. The references follow the configuration.
struct FileSeries {
    std::string const& device;
    std::string const& pattern;
    std::uint32_t const& fileLimit; ///< 0 counts as 1.
    InfoProvider const& info;
    /// The pattern that the user set, of which `pattern` is a form with the module's own text in front
    /// ("Exported") or another extension. Only it decides whether names stay on the device.
    std::string const& configuredPattern;
};

/// What all writers share: it names the files of a recording, counts them and rotates them.
///
/// A file is written as a draft and then given a name that is free. So it appears whole or not at all,
/// and never in the place of another.
class FileCreator : public IStorageWriter {
public:
    void reset(bool ring) override;
    void setFileNumber(std::uint32_t number) override;
    std::uint32_t getFileNumber() const override { return number_.currentValue(); }
    std::string const& getFileName() const override { return current_.name; }
    std::uint32_t getFileSize() const override { return size_; }

    /// Without a name while there is none.
    DeviceFile const& currentFile() const { return current_; }
    /// Whether a ring's ledger may list files of this recording, until `forgetFiles`.
    bool holdsLedger() const { return ledgerInUse_; }

protected:
    explicit FileCreator(FileSeries const& series) : series_(series) {}

    FileSeries const& series() const { return series_; }
    /// How many more files may be started. A ring has no end.
    std::uint32_t filesLeft() const;
    void setFileSize(std::uint32_t size) { size_ = size; }

    /// Once after `setFileNumber`, finds the files of the interrupted recording: those of a ring that keeps
    /// a ledger are the files that it lists; else, of the files that the pattern can have named, the
    /// newest that `isOwnFile` takes. The newest of them becomes the current one, and only they are
    /// rotated. Must have succeeded before a file is written.
    Status recover();
    /// Whether a file that the pattern can have named is one of this writer's. Where a writer cannot
    /// tell by the content, the name decides.
    virtual bool isOwnFile(DeviceFile const& /*file*/) const { return true; }

    /// Refuses a configured pattern whose names could leave the device, before any file call, and logs it:
    /// one whose own text begins with a device ("USB1:"), or whose name begins with a drive ("C:"), a slash
    /// or a backslash, or has a ".." component. Each name that the pattern then gives is held to the same
    /// test before it is used.
    Status checkPattern() const;
    /// When a writer lists its files in a `FileLedger`, for files that do not tell whose they are.
    enum class LedgerUse {
        /// In a ring, which after a restart then knows its files by the ledger alone.
        Ring,
        Always,
    };
    void keepLedger(LedgerUse use)
    {
        ledger_.emplace(series_.pattern, series_.info);
        ledgerUse_ = use;
    }
    FileLedger& ledger() { return *ledger_; }
    /// What the ledger lists besides a new file: a ring's files, oldest first.
    virtual std::vector<DeviceFile> listedFiles() const { return {files_.begin(), files_.end()}; }
    /// At the end of a recording that no restart goes on with, the ring's ledger goes.
    Status forgetFiles();
    /// Starts the next file, which becomes the current one. A failure changes nothing.
    Status create(DeviceFile::Content content);
    /// Writes the current file anew after it has vanished, on the device that is now in use.
    Status recreate(DeviceFile::Content content);

    // The steps of `create`, after `checkPattern`. Both leave the draft behind when they fail.
    DeviceFile draft() const;
    Status writeDraft(DeviceFile::Content content);
    Status publishDraft();

private:
    std::uint32_t fileLimit_() const { return std::max(series_.fileLimit, 1U); }
    /// Of a name that the pattern gives, or of the pattern's own text with `Any`.
    Status checkName_(std::string const& name,
                      Filesystem::DevicePrefix refused = Filesystem::DevicePrefix::Drive) const;
    Status findFreeName_(DeviceFile& file, std::uint32_t& nextSuffix) const;
    Status renameDraft_(DeviceFile const& file);
    Status removeDraftAfter_(Status status) const;
    bool listsFiles_() const { return ledger_ && (ring_ || ledgerUse_ == LedgerUse::Always); }
    /// Lists the file before it takes its name, so that no cut leaves it out. Where it does not come to
    /// take it, the next file's listing, or a restart's reading, drops the name. A failure leaves the
    /// draft where it is.
    Status claim_(DeviceFile const& file);
    void rotate_();

    FileSeries series_;
    bool ring_ = false;
    bool interrupted_ = false; ///< `recover` has work to do.
    Counter number_;
    std::uint32_t nextSuffix_ = 1;
    DeviceFile current_;
    std::uint32_t size_ = 0;
    std::uint32_t draftSize_ = 0;
    FileMark draftMark_;
    std::deque<DeviceFile> files_; ///< Of a ring, oldest first.
    std::optional<FileLedger> ledger_;
    LedgerUse ledgerUse_ = LedgerUse::Ring;
    bool ledgerInUse_ = false;    ///< It may list files of a ring's recording.
    bool isLedgerBehind_ = false; ///< It may name a file that is not there, or one that went.
};

} // namespace kora::KrData
