/*
 * Formats text in the manner of printf and appends it to a std::string or a SmallVector. The
 * variadic functions hand their arguments to the va_list ones, which share one template.
 */
#include "JxBase/StringFormat.h"

#include <charconv>
#include <cstdio>
#include <iterator>

namespace kora {
namespace {

constexpr int LONGEST_TEXT = 1023;

template <class Text>
void appendFormatted(Text& text, char const* format, std::va_list arguments)
{
    // The text is built here first, so an argument may point into `text` itself. vsnprintf returns
    // the full length even if it cuts: 1023 is appended, 1024 or a negative result leaves `text`
    // as it was.
    char buffer[LONGEST_TEXT + 1];
    int const length = std::vsnprintf(buffer, sizeof buffer, format, arguments);
    if (length > 0 && length <= LONGEST_TEXT)
        text.append(buffer, buffer + length);
}

} // namespace

// The arguments are used up afterwards; a caller who needs them again must va_copy them first.
void stringAppendV(std::string& text, char const* format, std::va_list arguments)
{
    appendFormatted(text, format, arguments);
}

void stringAppendV(llvm::SmallVectorImpl<char>& text, char const* format, std::va_list arguments)
{
    appendFormatted(text, format, arguments);
}

void stringAppendF(std::string& text, char const* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    stringAppendV(text, format, arguments);
    va_end(arguments);
}

void stringAppendF(llvm::SmallVectorImpl<char>& text, char const* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    stringAppendV(text, format, arguments);
    va_end(arguments);
}

std::string stringCreateV(char const* format, std::va_list arguments)
{
    std::string text;
    stringAppendV(text, format, arguments);
    return text;
}

std::string stringCreateF(char const* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    std::string text = stringCreateV(format, arguments);
    va_end(arguments);
    return text;
}

void appendNumber(llvm::SmallVectorImpl<char>& text, std::int32_t value, int base)
{
    char digits[33]; // A sign and 32 binary digits.
    // to_chars writes no terminator, so its end pointer bounds the text: -255 in base 16 gives
    // "-ff".
    text.append(digits, std::to_chars(digits, std::end(digits), value, base).ptr);
}

} // namespace kora
