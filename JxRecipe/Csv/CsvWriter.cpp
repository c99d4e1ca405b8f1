#include "JxRecipe/Csv/CsvWriter.h"

#include <algorithm>
#include <cstdio>

namespace kora::KrRecipe {

void CsvWriter::addUtf8(llvm::StringRef text)
{
    if (cells_++ > 0)
        out_ << options_.separator;
    if (!needsQuotes_(text)) {
        out_ << text;
        return;
    }

    out_ << CSV_QUOTE;
    for (char const character : text) {
        if (character == CSV_QUOTE)
            out_ << CSV_QUOTE;
        out_ << character;
    }
    out_ << CSV_QUOTE;
}

bool CsvWriter::needsQuotes_(llvm::StringRef text) const
{
    return std::any_of(text.begin(), text.end(), [this](char c) {
        return c == options_.separator || c == CSV_QUOTE || c == '\r' || c == '\n';
    });
}

void CsvWriter::addInteger_(std::int64_t value)
{
    char digits[sizeof "-2147483648"];
    addUtf8(llvm::StringRef(digits, std::to_chars(digits, std::end(digits), value).ptr - digits));
}

void CsvWriter::addFloat64(double value)
{
    char text[32];
    int const length = std::snprintf(text, sizeof text, "%.17g", value);
    std::replace(text, text + length, '.', options_.decimalMark);
    addUtf8(llvm::StringRef(text, length));
}

void CsvWriter::newRow()
{
    if (cells_ == 0)
        return;
    if (width_ == 0)
        width_ = cells_;
    while (cells_ < width_)
        addEmpty();
    out_ << LINE_ENDING;
    cells_ = 0;
}

} // namespace kora::KrRecipe
