#pragma once

#include "JxRecipe/Csv/CsvOptions.h"
#include "JxRecipe/Csv/StringOStream.h"

#include <cstdint>

namespace kora::KrRecipe {

/// Writes cells and rows. Any cell, a number too, is quoted when it holds the separator, a quote or a
/// line end.
class CsvWriter {
public:
    CsvWriter(Storage::IOutStream& stream, CsvOptions options) : out_(stream), options_(options) {}

    void addEmpty() { addUtf8(""); }
    void addUtf8(llvm::StringRef text);
    void addInt32(std::int32_t value) { addInteger_(value); }
    void addUInt32(std::uint32_t value) { addInteger_(value); }
    void addBoolean(bool value) { addUtf8(value ? "true" : "false"); }
    /// With the digits that it takes to read the same value back.
    void addFloat64(double value);

    /// Ends a row that has cells, after filling it up to the width of the first.
    void newRow();

private:
    void addInteger_(std::int64_t value);
    bool needsQuotes_(llvm::StringRef text) const;

    StringOStream out_;
    CsvOptions const options_;
    std::uint32_t width_ = 0;
    std::uint32_t cells_ = 0;
};

} // namespace kora::KrRecipe
