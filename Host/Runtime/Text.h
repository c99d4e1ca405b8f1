/// Texts as they cross the platform boundary.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace kora::Host {

inline std::string_view orEmpty(char const* text)
{
    return text ? text : "";
}

/// Writes the text and its terminator; or, when they do not fit, nothing and answers false.
inline bool copyText(std::string_view text, char* buffer, std::size_t size)
{
    if (!buffer || text.size() >= size)
        return false;
    *std::copy(text.begin(), text.end(), buffer) = '\0';
    return true;
}

} // namespace kora::Host
