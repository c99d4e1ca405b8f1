/*
 * Fills a recorder's settings from its configuration section and derives the file patterns that
 * have no key of their own. Each key is read with the present value as its default, so a second
 * `read` on the same object changes just what the section gives. The subgroups are read by
 * `readFormat_` and, nested in it, `readHeader_`. `unreadableRecordSetting` is a separate question
 * that `read` does not ask, so a caller has to put it after reading.
 */
#include "JxData/Config/RecorderConfiguration.h"

#include "JxBase/NumberCharacters.h"
#include "JxBase/StringFormat.h"
#include "JxCmp/Config/ConfigAccess.h"

#include <string_view>

namespace kora::KrData {
namespace {

constexpr std::size_t MAX_ROW_TEXT = 100;

void readKey(IConfigReader& reader, char const* key, bool& value)
{
    value = reader.property(key).boolValue(value);
}

void readKey(IConfigReader& reader, char const* key, std::int32_t& value)
{
    value = reader.property(key).intValue(value);
}

void readKey(IConfigReader& reader, char const* key, std::uint32_t& value)
{
    value = reader.property(key).unsignedValue(value);
}

void readKey(IConfigReader& reader, char const* key, std::string& value)
{
    // A null answer must not reach the assignment, as a `std::string` cannot be made from it; the
    // old text stays.
    if (char const* text = reader.property(key).textValue(value.c_str()))
        value = text;
}

/// Accepts whatever the group "Format" holds.
class FileFormat final : public IConfigVisitor {
public:
    bool enterGroup(char const* /*name*/) override { return true; }
    bool leaveGroup() override { return true; }
    bool property(IConfigProperty& /*property*/) override { return true; }
};

/// The rows up to the first that is missing or has no text.
std::vector<HeaderRow> readRows(IConfigReader& reader)
{
    std::vector<HeaderRow> rows;
    ConfigGroup const list(reader, "Row");
    while (list.exists()) {
        // The number of rows collected so far is also the next index, so the elements are asked
        // for as "[0]", "[1]" and so on. With "[0]" and "[2]" present, only the first is returned.
        ConfigGroup const element(reader, stringCreateF("[%zu]", rows.size()).c_str());
        if (!element.exists())
            break;
        HeaderRow row;
        readKey(reader, "HorizontalRule", row.horizontalRule);
        readKey(reader, "Text", row.text);
        if (row.text.empty())
            break;
        if (row.text.size() > MAX_ROW_TEXT)
            row.text.resize(MAX_ROW_TEXT - 1);
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

void RecorderConfiguration::read(IConfigReader& reader)
{
    readKey(reader, "DecimalDigits", decimalDigits_);
    readKey(reader, "FileNamePattern", filePattern_);
    // Has to follow the reading of `filePattern_`, from which the other three patterns are built.
    derivePatterns_();
    readKey(reader, "TimeStampPattern", timeStampPattern_);
    readKey(reader, "ColumnSeparator", columnSeparator_);
    readKey(reader, "DecimalMark", decimalMark_);
    readKey(reader, "BufferSize", bufferSize_);
    readKey(reader, "PowerFailSafe", powerFailSafe_);
    readKey(reader, "MaxNumberOfFiles", maxFiles_);
    readKey(reader, "MaxFileSize", maxFileSize_);
    readKey(reader, "SaveInterval", saveInterval_);
    readKey(reader, "AutoSave", autoSave_);
    readKey(reader, "OverwriteOldestFile", overwriteOldestFile_);
    readKey(reader, "SaveInitialValues", saveInitialValues_);
    readFormat_(reader);
}

void RecorderConfiguration::takeRecordFormat(RecorderConfiguration const& other)
{
    // Sizes, file limits, name patterns and the report settings keep this object's own values.
    columnSeparator_ = other.columnSeparator();
    decimalMark_ = other.decimalMark();
    decimalDigits_ = other.decimalDigits();
    timeStampPattern_ = other.timeStampPattern();
    fileFormat_ = other.fileFormat_;
    overwriteOldestFile_ = other.overwriteOldestFile();
}

char const* RecorderConfiguration::unreadableRecordSetting() const
{
    constexpr std::string_view LINE_BREAKS = "\r\n";
    // The separator is looked at first, so its key is the one answered when both settings are at
    // fault. Both answers are string literals and need no release.
    if (columnSeparator_.find_first_of(LINE_BREAKS) != std::string::npos)
        return "ColumnSeparator";
    // Without a mark the point stays.
    if (decimalMark_.empty())
        return nullptr;
    // The check for an empty mark above is what allows `front()`. The separator is compared as a
    // whole: with the mark "," a separator "," is refused here, while ", " differs from the mark
    // and passes this comparison.
    char const mark = decimalMark_.front();
    // A reader of record files, such as a spreadsheet, takes an "E" for an exponent as well.
    bool const unreadable = isNumberCharacter(mark) || mark == 'E' ||
                            LINE_BREAKS.find(mark) != std::string_view::npos ||
                            columnSeparator_ == std::string_view(&mark, 1);
    return unreadable ? "DecimalMark" : nullptr;
}

void RecorderConfiguration::derivePatterns_()
{
    // "Data.csv" gives "Data.pdf", "ExportedData.csv" and "ExportedData.pdf". Without ".csv" in
    // the pattern `find` answers `npos`, `substr` then takes the whole, and ".pdf" is appended to
    // it. The last pattern is built from the first, so the order counts.
    pdfFilePattern_ = filePattern_.substr(0, filePattern_.find(".csv")) + ".pdf";
    exportedFilePattern_ = "Exported" + filePattern_;
    exportedPdfFilePattern_ = "Exported" + pdfFilePattern_;
}

void RecorderConfiguration::readFormat_(IConfigReader& reader)
{
    ConfigGroup const format(reader, "Format");
    FileFormat visitor;
    reader.visit(visitor);
    readKey(reader, "FileType", fileFormat_);
    readKey(reader, "Font", font_);
    readKey(reader, "Language", language_);
    readKey(reader, "PageFormat", pageFormat_);
    readKey(reader, "PageDirection", pageDirection_);
    readKey(reader, "PageMargin", pageMargin_);
    readKey(reader, "OwnerPassword", ownerPassword_);
    readKey(reader, "UserPassword", userPassword_);
    readKey(reader, "AllowPrint", allowPrint_);
    readKey(reader, "AllowCopy", allowCopy_);
    readKey(reader, "AllowEdit", allowEdit_);
    readHeader_(reader);
}

void RecorderConfiguration::readHeader_(IConfigReader& reader)
{
    ConfigGroup const header(reader, "Header");
    readKey(reader, "Type", headerType_);
    readKey(reader, "Title", headerTitle_);
    readKey(reader, "Icon", headerIcon_);
    // Unlike the single keys, the rows are replaced as a whole: a section without rows empties the
    // list.
    rows_ = readRows(reader);
}

} // namespace kora::KrData
