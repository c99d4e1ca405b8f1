/// The names that a file name pattern gives. Its `%` letters are those of `TimePrinter`.
#pragma once

#include "JxData/InfoProvider.h"

#include <llvm/ADT/StringRef.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kora::KrData::FileNames {

/// The name for this moment; none for a pattern that is too long, or without a clock.
std::optional<std::string> printName(std::string const& pattern);
/// The name for this moment. Where there is none, it logs that and answers a stand-in.
std::string generateName(std::string const& pattern, InfoProvider const& info);

/// "data_3.csv" for "data.csv" and 3. A name of up to four characters gets the number at its end.
std::string withSuffix(llvm::StringRef name, std::uint32_t number);
/// 12 for "data_12.csv" and "data.csv"; 0 where `previous` has no number in that place.
std::uint32_t suffixOf(llvm::StringRef previous, llvm::StringRef name);

bool isTimeBased(llvm::StringRef pattern);
/// What every name of the pattern has in common: its own text, where each character that varies with
/// the time is a "?".
std::string wildcards(std::string const& pattern);
/// Whether the pattern can have given this name, with or without a suffix of `withSuffix`.
bool matches(llvm::StringRef name, std::string const& pattern);

/// The name of a file that belongs to the pattern, and is the same at any time: "~", the last 100
/// characters of the pattern with "_" for all but letters and digits, "_", the first 8 hex digits of the
/// pattern's SHA-256, and the extension.
std::string scratchName(llvm::StringRef pattern, llvm::StringRef extension);
/// The scratch name under which a file of the pattern is written before it takes its own.
inline std::string draftName(llvm::StringRef pattern)
{
    return scratchName(pattern, ".tmp");
}

} // namespace kora::KrData::FileNames
