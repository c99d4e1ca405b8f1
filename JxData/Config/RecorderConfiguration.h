#pragma once

#include "JxData/Config/IRecorderConfiguration.h"
#include "Platform/Services/IConfigService.h"

#include <memory>

namespace kora::KrData {

/// The values of the section "DataRecorder". Not guarded.
class RecorderConfiguration final : public IRecorderConfiguration {
public:
    /// A key that is missing or of another kind keeps its value.
    void read(IConfigReader& reader);
    /// Takes over the separator, number format, time-stamp pattern, file type and kind of rotation.
    void takeRecordFormat(IRecorderConfiguration const& other);

    std::uint32_t const& maxFileSize() const override { return maxFileSize_; }
    std::uint32_t const& maxFiles() const override { return maxFiles_; }
    std::uint32_t decimalDigits() const override { return decimalDigits_; }
    std::uint32_t getSaveInterval() const override { return saveInterval_ / 1000; }
    std::uint32_t bufferSize() const override { return bufferSize_; }
    bool powerFailSafe() const override { return powerFailSafe_; }
    std::string const& filePattern() const override { return filePattern_; }
    std::string const& exportedFilePattern() const override { return exportedFilePattern_; }
    std::string const& pdfFilePattern() const override { return pdfFilePattern_; }
    std::string const& exportedPdfFilePattern() const override { return exportedPdfFilePattern_; }
    std::string const& timeStampPattern() const override { return timeStampPattern_; }
    std::string const& columnSeparator() const override { return columnSeparator_; }
    std::string const& decimalMark() const override { return decimalMark_; }
    bool autoSave() const override { return autoSave_; }
    bool overwriteOldestFile() const override { return overwriteOldestFile_; }
    bool saveInitialValues() const override { return saveInitialValues_; }
    FileType fileFormat() const override { return FileType{fileFormat_}; }
    std::int32_t font() const override { return font_; }
    std::string const& language() const override { return language_; }
    std::int32_t pageFormat() const override { return pageFormat_; }
    std::int32_t pageDirection() const override { return pageDirection_; }
    std::int32_t pageMargin() const override { return pageMargin_; }
    std::string const& ownerPassword() const override { return ownerPassword_; }
    std::string const& userPassword() const override { return userPassword_; }
    bool allowPrint() const override { return allowPrint_; }
    bool allowCopy() const override { return allowCopy_; }
    bool allowEdit() const override { return allowEdit_; }
    HeaderType headerType() const override { return HeaderType{headerType_}; }
    std::string const& headerTitle() const override { return headerTitle_; }
    std::string const& headerIcon() const override { return headerIcon_; }
    std::vector<HeaderRow> const& rows() const override { return rows_; }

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
