#pragma once

#include "JxData/Config/RecorderConfiguration.h"

#include <llvm/ADT/StringRef.h>

#include <cstdint>
#include <string_view>

namespace kora::KrData {

inline constexpr llvm::StringLiteral LINE_END = "\r\n";

/// How values become text. Refers to the texts of the configuration that it was made of.
struct TextFormat {
    /// Of a longer decimal mark the first character counts; without one the point stays.
    explicit TextFormat(RecorderConfiguration const& config)
        : decimalMark(config.decimalMark().empty() ? '.' : config.decimalMark().front()),
          decimalDigits(config.decimalDigits()), timeStampPattern(config.timeStampPattern().c_str()),
          separator(config.columnSeparator())
    {
    }

    char decimalMark;
    std::uint32_t decimalDigits;
    char const* timeStampPattern;
    std::string_view separator;
    /// A cell that holds the separator or a quote mark stands in quote marks, and its quote marks are
    /// doubled, as in CSV. Only for text that the module reads back itself; record files quote nothing.
    /// Only with a separator that is not empty and holds no quote mark.
    bool quotesCells = false;
};

} // namespace kora::KrData
