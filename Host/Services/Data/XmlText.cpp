/*
 * Makes any bytes fit for XML and converts bytes to hex digits and back. `legibleXml` works in two
 * passes: the first repairs the UTF-8, the second replaces characters that XML does not allow. The
 * hex pair loses nothing and so can carry what the first function replaced.
 */
#include "Host/Services/Data/XmlText.h"

#include <utf8.h>

#include <algorithm>
#include <charconv>

namespace kora::Host {
namespace {

constexpr std::string_view REPLACEMENT_CHARACTER = "\xEF\xBF\xBD";

bool isXmlCharacter(std::uint32_t character)
{
    if (character < ' ')
        return character == '\t' || character == '\n' || character == '\r';
    return character != 0xFFFE && character != 0xFFFF;
}

} // namespace

std::string legibleXml(std::string_view text)
{
    std::string valid;
    while (!text.empty()) {
        auto const length =
            static_cast<std::size_t>(utf8::find_invalid(text.begin(), text.end()) - text.begin());
        // Takes the valid start, replaces one bad byte and goes on behind it. "a", 0xFF, 0xFE, "b"
        // becomes "a", two replacements and "b".
        valid += text.substr(0, length);
        if (length < text.size())
            valid += REPLACEMENT_CHARACTER;
        text.remove_prefix(std::min(length + 1, text.size()));
    }

    std::string legible;
    for (auto next = valid.cbegin(); next != valid.cend();) {
        auto const start = next;
        // The unchecked decoder is enough because the first pass left only valid UTF-8. It moves
        // `next` over a whole character, so `start` to `next` are its bytes.
        if (isXmlCharacter(utf8::unchecked::next(next)))
            legible.append(start, next);
        else
            legible += REPLACEMENT_CHARACTER;
    }
    return legible;
}

std::string toHex(std::string_view bytes)
{
    constexpr std::string_view DIGITS = "0123456789abcdef";
    std::string digits;
    // Unsigned, because a negative `char` would give a wrong index; 0xE9 becomes "e9".
    for (unsigned char const byte : bytes)
        digits += {DIGITS[byte >> 4], DIGITS[byte & 15]};
    return digits;
}

std::optional<std::string> fromHex(std::string_view digits)
{
    std::string bytes;
    for (; digits.size() >= 2; digits.remove_prefix(2)) {
        unsigned char byte = 0;
        // Both digits have to be consumed: "4g" stops after one and is refused. An odd digit at
        // the end is refused below.
        if (std::from_chars(digits.data(), digits.data() + 2, byte, 16).ptr != digits.data() + 2)
            return std::nullopt;
        bytes += static_cast<char>(byte);
    }
    return digits.empty() ? std::optional(bytes) : std::nullopt;
}

} // namespace kora::Host
