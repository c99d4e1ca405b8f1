/// The characters that the text of a number may hold.
#pragma once

#include <string_view>

namespace kora {

/// Whether the modules print the character in the text of a number: a digit, a sign, the e of an
/// exponent, or a letter of "nan" and "inf", all in lower case. Such a character cannot stand for the
/// decimal point in a text that is to be read back.
constexpr bool isNumberCharacter(char character)
{
    return std::string_view("0123456789+-enaif").find(character) != std::string_view::npos;
}

} // namespace kora
