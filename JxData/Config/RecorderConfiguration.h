#pragma once

#include "Platform/Services/IConfigService.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kora::KrData {

/// The unit of file and buffer sizes, in bytes.
inline constexpr std::uint32_t KIB = 1024;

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

/// The values of the section "DataRecorder". A reference that it answers lives as long as the object, and
/// follows changes. Not guarded.
class RecorderConfiguration {
public:
    /// A key that is missing or of another kind keeps its value.
    void read(IConfigReader& reader);
    /// Takes over the separator, number format, time-stamp pattern, file type and kind of rotation.
    void takeRecordFormat(RecorderConfiguration const& other);

    /// In KiB.
    std::uint32_t const& maxFileSize() const { return maxFileSize_; }
    std::uint32_t const& maxFiles() const { return maxFiles_; }
    std::uint32_t decimalDigits() const { return decimalDigits_; }
    /// In whole seconds. Less than one second counts as one, which asks for the shortest interval; only 0
    /// asks for the longest.
    std::uint32_t getSaveInterval() const
    {
        return saveInterval_ > 0 && saveInterval_ < 1000 ? 1 : saveInterval_ / 1000;
    }
    /// Of each sample buffer, in KiB.
    std::uint32_t bufferSize() const { return bufferSize_; }
    bool powerFailSafe() const { return powerFailSafe_; }

    std::string const& filePattern() const { return filePattern_; }
    std::string const& exportedFilePattern() const { return exportedFilePattern_; }
    std::string const& pdfFilePattern() const { return pdfFilePattern_; }
    std::string const& exportedPdfFilePattern() const { return exportedPdfFilePattern_; }

    std::string const& timeStampPattern() const { return timeStampPattern_; }
    std::string const& columnSeparator() const { return columnSeparator_; }
    std::string const& decimalMark() const { return decimalMark_; }
    bool autoSave() const { return autoSave_; }
    bool overwriteOldestFile() const { return overwriteOldestFile_; }
    bool saveInitialValues() const { return saveInitialValues_; }
    FileType fileFormat() const { return FileType{fileFormat_}; }
    /// The key of a setting that would make record files that no reader takes as they were meant, or
    /// null: a column separator that holds a line break, or a decimal mark that a number prints, that is
    /// the separator or that breaks the line. Of a longer mark the first character counts.
    char const* unreadableRecordSetting() const;

    // Of PDF reports. The integers mean something to the PDF service only.
    std::int32_t font() const { return font_; }
    std::string const& language() const { return language_; }
    std::int32_t pageFormat() const { return pageFormat_; }
    std::int32_t pageDirection() const { return pageDirection_; }
    std::int32_t pageMargin() const { return pageMargin_; }
    std::string const& ownerPassword() const { return ownerPassword_; }
    std::string const& userPassword() const { return userPassword_; }
    bool allowPrint() const { return allowPrint_; }
    bool allowCopy() const { return allowCopy_; }
    bool allowEdit() const { return allowEdit_; }
    HeaderType headerType() const { return HeaderType{headerType_}; }
    std::string const& headerTitle() const { return headerTitle_; }
    std::string const& headerIcon() const { return headerIcon_; }
    std::vector<HeaderRow> const& rows() const { return rows_; }

private:
    void derivePatterns_();
    void readFormat_(IConfigReader& reader);
    void readHeader_(IConfigReader& reader);

    std::uint32_t maxFileSize_ = 0;
    std::uint32_t maxFiles_ = 0;
    std::uint32_t decimalDigits_ = 0;
    std::int32_t saveInterval_ = 0; ///< In milliseconds.
    std::uint32_t bufferSize_ = 0;
    bool powerFailSafe_ = false;
    std::string filePattern_;
    std::string exportedFilePattern_;
    std::string pdfFilePattern_;
    std::string exportedPdfFilePattern_;
    std::string timeStampPattern_;
    std::string columnSeparator_;
    std::string decimalMark_;
    bool autoSave_ = true;
    bool overwriteOldestFile_ = false;
    bool saveInitialValues_ = false;
    std::int32_t fileFormat_ = 0;
    std::int32_t font_ = 0;
    std::string language_;
    std::int32_t pageFormat_ = 0;
    std::int32_t pageDirection_ = 0;
    std::int32_t pageMargin_ = 0;
    std::string ownerPassword_;
    std::string userPassword_;
    bool allowPrint_ = false;
    bool allowCopy_ = false;
    bool allowEdit_ = false;
    std::int32_t headerType_ = 0;
    std::string headerTitle_;
    std::string headerIcon_;
    std::vector<HeaderRow> rows_;
};

/// Never changes, so any context may read it; a change makes a new one.
using SharedConfiguration = std::shared_ptr<RecorderConfiguration const>;

} // namespace kora::KrData
