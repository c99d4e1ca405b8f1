#pragma once

#include "JxRecipe/Csv/CsvReader.h"
#include "JxRecipe/Parameters/ParameterQueries.h"

#include <map>

namespace kora::KrRecipe {

/// Reads the rows of a CSV recipe. A parameter begins at the first row with its name, which is taken for
/// its type row, and ends before the next well-formed row with another.
///
/// A text is a recipe only if its first row is the title row. That row may stand as a spreadsheet leaves
/// it: after a byte order mark, quoted, in any letter case. A text that a wrong key deciphered, or a file
/// of something else, does not begin with it, and offers no parameter.
///
/// The search goes through the text once and remembers what it passes, so the cost of a load grows with
/// the size of the file alone.
class CsvParameterReader final : public IRecipeReader,
                                 private IParameterValue,
                                 private ICsvValidationListener {
public:
    /// `text` and `fileName`, which is for messages, outlive the reader.
    CsvParameterReader(llvm::StringRef text, CsvOptions options, StatusListener& listener,
                       llvm::StringRef fileName);

    bool isRecipe() const { return isRecipe_; }
    bool seek(llvm::StringRef name) override;
    void traverse(char const* type, IRecipeVisitor& visitor) override;

private:
    enum Column : std::uint32_t {
        PARAMETER,
        FIELD,
        DATA_TYPE,
        VALUE,
        COLUMN_COUNT,
    };

    /// Where each parameter's values start.
    using Index = std::map<std::string, CsvReader::Position, std::less<>>;

    bool readTitle_();
    Index::const_iterator searchOn_(std::string_view name);

    Status valueAsInt32(std::int32_t& value) override { return csv_.readInt32(VALUE, value); }
    Status valueAsUInt32(std::uint32_t& value) override { return csv_.readUInt32(VALUE, value); }
    Status valueAsBoolean(bool& value) override { return csv_.readBoolean(VALUE, value); }
    Status valueAsFloat(double& value) override { return csv_.readFloat64(VALUE, value); }
    Status valueAsString(char const*& value) override;

    void onError(std::uint32_t line, std::uint32_t column, Status status, char const* text) override;

    CsvReader csv_;
    StatusListener& listener_;
    llvm::StringRef const fileName_;
    bool const isRecipe_;
    Index index_;
    CsvReader::Position searched_; ///< The index has every name before it.
    Index::const_iterator current_;
};

} // namespace kora::KrRecipe
