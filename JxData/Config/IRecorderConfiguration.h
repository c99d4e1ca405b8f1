#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kora::KrData {

/// Every value but `Csv` means PDF.
enum class FileType : std::int32_t {
    Csv = 0,
    Pdf = 1,
};

/// Every value but `Standard` means a user-defined header.
enum class HeaderType : std::int32_t {
    Standard = 0,
    UserDefined = 1,
};

/// One row of a report's page header.
struct HeaderRow {
    std::string text;
    bool horizontalRule = false;
};

/// A recorder's settings. A reference that it answers lives as long as the object, and follows changes.
class IRecorderConfiguration {
public:
    virtual ~IRecorderConfiguration() = default;

    /// In KiB.
    virtual std::uint32_t const& maxFileSize() const = 0;
    virtual std::uint32_t const& maxFiles() const = 0;
    virtual std::uint32_t decimalDigits() const = 0;
    /// In whole seconds.
    virtual std::uint32_t getSaveInterval() const = 0;
    /// Of each sample buffer, in KiB.
    virtual std::uint32_t bufferSize() const = 0;
    virtual bool powerFailSafe() const = 0;

    virtual std::string const& filePattern() const = 0;
    virtual std::string const& exportedFilePattern() const = 0;
    virtual std::string const& pdfFilePattern() const = 0;
    virtual std::string const& exportedPdfFilePattern() const = 0;

    virtual std::string const& timeStampPattern() const = 0;
    virtual std::string const& columnSeparator() const = 0;
    virtual std::string const& decimalMark() const = 0;
    virtual bool autoSave() const = 0;
    virtual bool overwriteOldestFile() const = 0;
    virtual bool saveInitialValues() const = 0;
    virtual FileType fileFormat() const = 0;

    // Of PDF reports. The integers mean something to the PDF service only.
    virtual std::int32_t font() const = 0;
    virtual std::string const& language() const = 0;
    virtual std::int32_t pageFormat() const = 0;
    virtual std::int32_t pageDirection() const = 0;
    virtual std::int32_t pageMargin() const = 0;
    virtual std::string const& ownerPassword() const = 0;
    virtual std::string const& userPassword() const = 0;
    virtual bool allowPrint() const = 0;
    virtual bool allowCopy() const = 0;
    virtual bool allowEdit() const = 0;
    virtual HeaderType headerType() const = 0;
    virtual std::string const& headerTitle() const = 0;
    virtual std::string const& headerIcon() const = 0;
    virtual std::vector<HeaderRow> const& rows() const = 0;
};

} // namespace kora::KrData
