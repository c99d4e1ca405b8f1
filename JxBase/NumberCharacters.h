/// The characters that the text of a number may hold.
#pragma once

#include <string_view>

namespace kora {

/// Whether a reader of numbers takes the character for a part of one: a digit, a sign, the e of an
/// exponent or a letter of "nan" and "inf". Letters count in either case, as readers take them so. Such a
/// character cannot stand for the decimal point in a text that is to be read back.
constexpr bool isNumberCharacter(char character)
{
    return std::string_view("0123456789+-eEnNaAiIfF").find(character) != std::string_view::npos;
}

} // namespace kora
