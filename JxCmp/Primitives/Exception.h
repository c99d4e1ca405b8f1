/*
 * Defines exceptions that carry a status next to their text, so a handler of `Exception` gets both
 * through `code()` and `what()`, whichever kind was thrown.
 */
#pragma once

#include "Platform/Status.h"

#include <stdexcept>

namespace VN {

/// For failures that no caller can handle. All others are status words.
class Exception : public std::runtime_error {
public:
    // `runtime_error` must not be given a null pointer, so null becomes an empty text.
    Exception(kora::Status code, char const* message) : runtime_error(message ? message : ""), code_(code) {}

    kora::Status code() const { return code_; }

private:
    kora::Status code_;
};

// Its constructor puts a placeholder in for an empty message, so `what()` is not empty.
class RuntimeException : public Exception {
public:
    RuntimeException(kora::Status code, char const* message);
    [[noreturn]] static void Throw(kora::Status code, char const* message);
};

class ArgumentException : public Exception {
public:
    ArgumentException(kora::Status code, char const* message);
    [[noreturn]] static void Throw(kora::Status code, char const* message);
};

/// The formatted message is cut to 79 characters.
[[noreturn, gnu::format(printf, 2, 3)]] void ThrowRuntimeException(kora::Status code, char const* format,
                                                                   ...);
[[noreturn, gnu::format(printf, 2, 3)]] void ThrowArgumentException(kora::Status code, char const* format,
                                                                    ...);

} // namespace VN
