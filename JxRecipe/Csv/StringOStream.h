#pragma once

#include "Platform/Services/Streams.h"

#include <llvm/ADT/StringRef.h>

#include <charconv>
#include <concepts>
#include <iterator>

namespace kora::KrRecipe {

struct LineEndingTag {};
/// CR LF.
inline constexpr LineEndingTag LINE_ENDING;

/// Writes text to a stream, unbuffered. Failures are the stream's to remember. A null text is "(null)".
class StringOStream {
public:
    explicit StringOStream(Storage::IOutStream& stream) : stream_(stream) {}

    StringOStream& operator<<(llvm::StringRef text);
    StringOStream& operator<<(char const* text) { return *this << llvm::StringRef(text ? text : "(null)"); }
    StringOStream& operator<<(char character) { return *this << llvm::StringRef(&character, 1); }
    /// With an exponent.
    StringOStream& operator<<(double value);
    StringOStream& operator<<(void const* address);
    StringOStream& operator<<(LineEndingTag /*tag*/) { return *this << "\r\n"; }

    StringOStream& operator<<(std::integral auto value)
    {
        char digits[sizeof "-9223372036854775808"];
        return *this << llvm::StringRef(digits, std::to_chars(digits, std::end(digits), value).ptr - digits);
    }

    /// In capitals, without a prefix.
    StringOStream& writeHex(std::uintptr_t value);
    StringOStream& writeStatus(Status status);
    /// With the escapes of C for all that is not printable, and for quotes and backslashes.
    StringOStream& writeEscaped(char const* text);

private:
    Storage::IOutStream& stream_;
};

} // namespace kora::KrRecipe
