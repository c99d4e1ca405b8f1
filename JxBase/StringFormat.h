/// Appending formatted text. The formats are those of `printf`; a text of more than 1023 characters
/// is not appended at all.
#pragma once

#include <llvm/ADT/SmallVector.h>

#include <cstdarg>
#include <cstdint>
#include <string>

namespace kora {

[[gnu::format(printf, 2, 3)]] void stringAppendF(std::string& text, char const* format, ...);
[[gnu::format(printf, 2, 3)]] void stringAppendF(llvm::SmallVectorImpl<char>& text, char const* format, ...);
void stringAppendV(std::string& text, char const* format, std::va_list arguments);
void stringAppendV(llvm::SmallVectorImpl<char>& text, char const* format, std::va_list arguments);

[[gnu::format(printf, 1, 2)]] std::string stringCreateF(char const* format, ...);
std::string stringCreateV(char const* format, std::va_list arguments);

/// `base` lies between 2 and 16.
void appendNumber(llvm::SmallVectorImpl<char>& text, std::int32_t value, int base = 10);

} // namespace kora
