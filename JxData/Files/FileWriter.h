#pragma once

#include "JxCmp/Storage/File.h"
#include "JxData/Files/FileCreator.h"

#include <utility>

namespace kora::KrData {

/// What every CSV record file begins with.
inline constexpr llvm::StringLiteral RECORD_FILE_START = "sep=";

/// Writes CSV record files: each begins with the header text and the description line, and takes batches
/// until the next one would bring it to the size limit. The last file of a finite recording takes each
/// batch until its own size has reached the limit; the recording is then full.
class FileWriter final : public FileCreator {
public:
    /// `sizeLimit` is in KiB, and follows the configuration.
    FileWriter(FileSeries const& series, std::uint32_t const& sizeLimit)
        : FileCreator(series), sizeLimit_(sizeLimit)
    {
    }

    void prepare(std::string const& text, std::string const& header,
                 std::string const& descriptions) override;
    Status write() override;
    bool isFull() const override;

    /// Why a file could not be closed since the last call. That does not fail `write`, as the rows are
    /// in the file and must not come again.
    Status takeCloseFailure() { return std::exchange(closeFailure_, {}); }

protected:
    /// A file is this recording's when it is on the recorder's device and begins as the recording's files
    /// do: with its separator line and, after the header's name and description, whatever they are now,
    /// with its description line. One that cannot be read is none: the recording then starts a file.
    bool isOwnFile(DeviceFile const& file) const override;

private:
    /// How much of a file tells whether it is this recording's.
    std::uint32_t headLength_() const;
    bool beginsAsOwn_(llvm::StringRef head) const;
    Status store_();
    Status append_(File& file);
    Status writeNewFile_(Storage::IOutStream& stream) const;
    /// Whether the next batch would bring the current file to the limit.
    bool reachesSizeLimit_() const;
    std::uint64_t sizeLimitBytes_() const;
    Status logFailure_(Status status) const;

    std::uint32_t const& sizeLimit_;
    llvm::StringRef text_;
    llvm::StringRef header_;
    llvm::StringRef descriptions_;
    Status closeFailure_;
};

} // namespace kora::KrData
