/*
 * Splits CSV text into rows and converts single cells to numbers, truth values or texts. `nextRow`
 * gathers the cells of a row in one buffer while `next_` moves on through the text, and the read
 * methods work on that row until the next call. A failed conversion leaves the caller's value
 * untouched, tells the listener if there is one, and returns the status.
 */
#include "JxRecipe/Csv/CsvReader.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace kora::KrRecipe {
namespace {

constexpr std::size_t LONGEST_FLOAT = 126;

/// The conversion took something, and left nothing but white space.
bool isComplete(char const* text, char const* end)
{
    return end != text && (*end == '\0' || llvm::StringRef(end).ltrim().empty());
}

// `strtoll` clamps a number beyond 64 bits to its own limits. These lie outside both ranges used
// here, so the range check refuses it without a look at `errno`.
std::optional<std::int64_t> parseInteger(char const* text, std::int64_t lowest, std::int64_t highest)
{
    char* end = nullptr;
    std::int64_t const value = std::strtoll(text, &end, 10);
    return isComplete(text, end) && value >= lowest && value <= highest ? std::optional(value) : std::nullopt;
}

} // namespace

bool CsvReader::nextRow()
{
    row_.clear();
    cells_.clear();
    cut_ = false;
    beginCell_();

    bool afterCr = false;
    while (next_.offset < text_.size()) {
        char const character = text_[next_.offset++];
        if (character == options_.separator) {
            // Ends the cell before it, so that all cells can lie in one buffer as C strings.
            row_ += '\0';
            beginCell_();
            continue;
        }
        // Quoted and plain parts add up within a cell: with a comma as separator, a"b,c"d reads as
        // ab,cd.
        if (character == CSV_QUOTE) {
            scanQuoted_();
        } else if (character == '\n') {
            ++next_.line;
            // A line feed right after a carriage return ends the row. A lone one is counted as a
            // line and left out of the cell.
            if (afterCr)
                return true;
        } else if (character != '\r') {
            scanPlain_();
        }
        afterCr = character == '\r';
    }

    // Nothing follows the last line end.
    if (row_.empty() && !cut_)
        cells_.clear();
    return !cells_.empty();
}

/// Takes the character just read, and all ordinary ones after it.
void CsvReader::scanPlain_()
{
    // One back, because the caller has already consumed the first character.
    char const* const start = text_.begin() + next_.offset - 1;
    char const* const end = std::find_if(start, text_.end(), [separator = options_.separator](char c) {
        return c == separator || c == CSV_QUOTE || c == '\r' || c == '\n';
    });
    row_.append(start, end - start);
    next_.offset = end - text_.begin();
}

/// Takes all up to and including the closing quote. Two quotes stand for one. A text that ends before the
/// closing quote cuts the row.
void CsvReader::scanQuoted_()
{
    while (next_.offset < text_.size()) {
        char const character = text_[next_.offset++];
        // Line breaks inside quotes belong to the cell, but must still count for the line numbers
        // in messages.
        if (character == '\n')
            ++next_.line;
        if (character == CSV_QUOTE) {
            if (next_.offset == text_.size() || text_[next_.offset] != CSV_QUOTE)
                return;
            ++next_.offset;
        }
        row_ += character;
    }
    cut_ = true;
}

Status CsvReader::readInt32(std::uint32_t index, std::int32_t& value) const
{
    using Limits = std::numeric_limits<std::int32_t>;
    auto const parsed = parseInteger(readUtf8(index), Limits::min(), Limits::max());
    if (!parsed)
        return fail_(index, CELL_NOT_INT32);
    value = static_cast<std::int32_t>(*parsed);
    return {};
}

Status CsvReader::readUInt32(std::uint32_t index, std::uint32_t& value) const
{
    constexpr std::int64_t HIGHEST = std::numeric_limits<std::uint32_t>::max();
    auto const parsed = parseInteger(readUtf8(index), -HIGHEST, HIGHEST);
    if (!parsed)
        return fail_(index, CELL_NOT_UINT32);
    // Negative numbers wrap around: "-1" becomes 4294967295.
    value = static_cast<std::uint32_t>(*parsed);
    return {};
}

Status CsvReader::readBoolean(std::uint32_t index, bool& value) const
{
    // Only the first character after white space decides, so "yes" and "True" are true. An empty
    // cell matches neither set and fails.
    llvm::StringRef const first = llvm::StringRef(readUtf8(index)).ltrim().take_front();
    if (first.find_first_of("1TYty") == 0)
        value = true;
    else if (first.find_first_of("0FNfn") == 0)
        value = false;
    else
        return fail_(index, CELL_NOT_BOOLEAN);
    return {};
}

Status CsvReader::readFloat64(std::uint32_t index, double& value) const
{
    llvm::StringRef const cell = readUtf8(index);
    // Must precede the copy into the fixed buffer, which has room for this length and the final
    // zero.
    if (cell.size() > LONGEST_FLOAT)
        return fail_(index, CELL_NOT_FLOAT);

    char text[LONGEST_FLOAT + 1];
    std::copy_n(cell.data(), cell.size() + 1, text);
    // Replaces the first mark only. With a decimal comma, "1,5" becomes "1.5", while "1,2,3"
    // becomes "1.2,3" and is refused for its rest.
    if (std::size_t const mark = cell.find(options_.decimalMark); mark != llvm::StringRef::npos)
        text[mark] = '.';

    char* end = nullptr;
    // `strtod` does not clear `errno`, so an old ERANGE would make a cell that spells out infinity
    // look like an overflow.
    errno = 0;
    double const parsed = std::strtod(text, &end);
    // A number beyond the range of an LREAL is no infinity, though the conversion rounds it to one.
    bool const overflows = std::isinf(parsed) && errno == ERANGE;
    if (!isComplete(text, end) || overflows)
        return fail_(index, CELL_NOT_FLOAT);
    value = parsed;
    return {};
}

Status CsvReader::fail_(std::uint32_t index, Status status) const
{
    if (listener_)
        listener_->onError(cells_[index].line, index, status, readUtf8(index));
    return status;
}

} // namespace kora::KrRecipe
