/// Between arbitrary bytes and the texts that XML can carry.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kora::Host {

/// The text with U+FFFD in place of each control character and each byte that is not UTF-8.
std::string legibleXml(std::string_view text);

std::string toHex(std::string_view bytes);
std::optional<std::string> fromHex(std::string_view digits);

} // namespace kora::Host
