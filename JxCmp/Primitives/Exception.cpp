/*
 * Throws two kinds of exception with a status and a message, either given or formatted. The
 * formatting functions write to a local buffer and go through `Throw`, and a null or empty message
 * is replaced by a placeholder that names the kind.
 */
#include "JxCmp/Primitives/Exception.h"

#include <cstdarg>
#include <cstdio>

namespace VN {
namespace {

constexpr std::size_t MESSAGE_SIZE = 80;

char const* orElse(char const* message, char const* fallback)
{
    return message && *message ? message : fallback;
}

} // namespace

RuntimeException::RuntimeException(kora::Status code, char const* message)
    : Exception(code, orElse(message, "<VN::RuntimeError>"))
{
}

void RuntimeException::Throw(kora::Status code, char const* message)
{
    throw RuntimeException(code, message);
}

ArgumentException::ArgumentException(kora::Status code, char const* message)
    : Exception(code, orElse(message, "<VN::ArgumentError>"))
{
}

void ArgumentException::Throw(kora::Status code, char const* message)
{
    throw ArgumentException(code, message);
}

void ThrowRuntimeException(kora::Status code, char const* format, ...)
{
    char message[MESSAGE_SIZE];
    std::va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(message, sizeof message, format, arguments);
    // Has to come before the throw, because `Throw` does not return.
    va_end(arguments);
    RuntimeException::Throw(code, message);
}

void ThrowArgumentException(kora::Status code, char const* format, ...)
{
    char message[MESSAGE_SIZE];
    std::va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(message, sizeof message, format, arguments);
    va_end(arguments);
    // The exception keeps its own copy of the text, so the buffer may end with this frame.
    ArgumentException::Throw(code, message);
}

} // namespace VN
