/*
 * Finds parameters in the text of a CSV recipe and hands their values to a visitor. `seek` looks
 * in the index first and reads on from `searched_` only for names not yet passed. `traverse` needs
 * a `seek` that returned true, since it starts at the position in `current_`. During a visit the
 * reader itself serves as the value, reading from the current row.
 */
#include "JxRecipe/Csv/CsvParameterReader.h"

#include "JxBase/StringFormat.h"

#include <llvm/ADT/SmallString.h>

namespace kora::KrRecipe {
namespace {

/// A row has not four cells, or its last one was cut.
constexpr Status ROW_MALFORMED{0x8090089AU};

constexpr llvm::StringLiteral BYTE_ORDER_MARK("\xEF\xBB\xBF");
constexpr llvm::StringLiteral TITLES[] = {"Parameter", "Field", "DataType", "Value"};

} // namespace

// `readTitle_` runs while `isRecipe_` is initialised, so it may use `csv_`, which is declared
// earlier, but not the index or the positions, which come later.
CsvParameterReader::CsvParameterReader(llvm::StringRef text, CsvOptions options, StatusListener& listener,
                                       llvm::StringRef fileName)
    : csv_(text.startswith(BYTE_ORDER_MARK) ? text.drop_front(BYTE_ORDER_MARK.size()) : text, options, this),
      listener_(listener), fileName_(fileName), isRecipe_(readTitle_())
{
    searched_ = csv_.position();
}

bool CsvParameterReader::readTitle_()
{
    if (!csv_.nextRow() || csv_.columnCount() != COLUMN_COUNT)
        return false;
    for (std::uint32_t column = PARAMETER; column < COLUMN_COUNT; ++column)
        if (!TITLES[column].equals_insensitive(csv_.readUtf8(column)))
            return false;
    return true;
}

bool CsvParameterReader::seek(llvm::StringRef name)
{
    if (!isRecipe_)
        return false;
    current_ = index_.find(std::string_view(name));
    if (current_ == index_.end())
        current_ = searchOn_(name);
    return current_ != index_.end();
}

auto CsvParameterReader::searchOn_(std::string_view name) -> Index::const_iterator
{
    // A traversal may have moved the reader elsewhere, so the search first returns to where it
    // stopped.
    csv_.seek(searched_);
    auto entry = index_.cend();
    while (csv_.nextRow()) {
        searched_ = csv_.position();
        std::string_view const parameter = csv_.readUtf8(PARAMETER);
        // The position stored lies behind the row just read. For rows A, A, B, a search for B
        // stores the start of the second A row for A, and the end of the B row for B. When a name
        // comes again later, `try_emplace` keeps its first position.
        if (entry == index_.end() || entry->first != parameter)
            entry = index_.try_emplace(std::string(parameter), searched_).first;
        if (parameter == name)
            return entry;
    }
    return index_.end();
}

void CsvParameterReader::traverse(char const* /*type*/, IRecipeVisitor& visitor)
{
    csv_.seek(current_->second);
    while (csv_.nextRow()) {
        if (csv_.columnCount() != COLUMN_COUNT || csv_.isCut()) {
            llvm::SmallString<32> place("Line: ");
            appendNumber(place, static_cast<std::int32_t>(csv_.position().line));
            // A malformed row is reported and passed over; the parameter's later rows are still
            // read.
            visitor.visitFailed(place.c_str(), ROW_MALFORMED);
        } else if (current_->first == csv_.readUtf8(PARAMETER)) {
            visitor.visitValue(csv_.readUtf8(FIELD), csv_.readUtf8(DATA_TYPE), *this);
        } else {
            return;
        }
    }
}

Status CsvParameterReader::valueAsString(char const*& value)
{
    value = csv_.readUtf8(VALUE);
    return {};
}

void CsvParameterReader::onError(std::uint32_t line, std::uint32_t column, Status status, char const* text)
{
    listener_.event(status)
        .addText(text)
        .addInteger(static_cast<std::int32_t>(line))
        .addInteger(static_cast<std::int32_t>(column))
        .addText(fileName_)
        .send();
}

} // namespace kora::KrRecipe
