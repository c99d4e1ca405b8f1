/*
 * Fixes the marks by which CSV recipes are written and read.
 */
#pragma once

namespace kora::KrRecipe {

struct CsvOptions {
    char separator = ',';
    char decimalMark = '.';
};

inline constexpr char CSV_QUOTE = '"';

} // namespace kora::KrRecipe
