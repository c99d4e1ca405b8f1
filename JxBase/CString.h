/// Texts in fields of a fixed size, such as an IEC STRING.
#pragma once

#include <llvm/ADT/StringRef.h>

#include <cstddef>
#include <cstring>

namespace kora {

/// The text up to its terminator, but at most `limit` characters. Null gives the empty text.
inline llvm::StringRef boundedText(char const* text, std::size_t limit)
{
    return text ? llvm::StringRef(text, strnlen(text, limit)) : llvm::StringRef("");
}

/// The text of a field that a program or an HMI may have left without terminator.
template <std::size_t N>
llvm::StringRef fieldText(char const (&field)[N])
{
    return boundedText(field, N - 1);
}

/// Copies what fits into `size` bytes and terminates it. Answers where the terminator stands.
inline char* copyCString(char* destination, llvm::StringRef text, std::size_t size)
{
    if (size == 0)
        return destination;
    text = text.take_front(size - 1);
    if (!text.empty())
        std::memcpy(destination, text.data(), text.size());
    destination[text.size()] = '\0';
    return destination + text.size();
}

/// Copies what fits and fills the rest of the field with zeros.
template <std::size_t N>
void copyCString(char (&field)[N], llvm::StringRef text)
{
    char* const end = copyCString(field, text, N);
    std::memset(end, 0, field + N - end);
}

} // namespace kora
