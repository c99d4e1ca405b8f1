/*
 * Writes a double as decimal text. Magnitudes from 1e-4 to below 1e16 become a whole number of
 * units with a count of decimals, which `appendPlain` lays out; zero is a plain "0", and the rest
 * goes to `to_chars` in general format. Rounding tries one multiplication first, and falls back to
 * the digits of the shortest text when that lands too near a tie or the scale is too large.
 */
#include "JxData/Values/FloatTrimmer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace kora::KrData::FloatTrimmer {
namespace {

constexpr double SMALLEST_PLAIN = 1e-4;
constexpr double SMALLEST_EXPONENT_FORM = 1e16;
constexpr int SIGNIFICANT_DIGITS = 16;

constexpr std::array POWERS_OF_TEN{1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12};

/// Holds every text of a double that is made here.
using Buffer = std::array<char, 40>;

/// The magnitude `units` * 10^-`decimals`.
struct Decimal {
    std::uint64_t units = 0;
    std::size_t decimals = 0;

    void dropDigit()
    {
        units /= 10;
        --decimals;
    }
};

/// Rounds by one multiplication. Answers false where its error could tip the result.
bool roundQuickly(double magnitude, std::size_t digits, Decimal& rounded)
{
    constexpr double LARGEST_SCALED = 1e13;
    constexpr double DOUBT = 1e-15;

    if (digits >= POWERS_OF_TEN.size())
        return false;
    double const scaled = magnitude * POWERS_OF_TEN[digits];
    if (scaled >= LARGEST_SCALED)
        return false;
    auto const whole = static_cast<std::int64_t>(scaled);
    // 12.346 with 2 digits scales to about 1234.6, which is 0.1 past the tie, and gives 1235.
    // 12.345 lands at the tie, where the sign has to decide, so the answer is false and the caller
    // rounds exactly.
    double const pastTie = scaled - static_cast<double>(whole) - 0.5;
    rounded = {static_cast<std::uint64_t>(whole) + (pastTie > 0), digits};
    return std::fabs(pastTie) > scaled * DOUBT;
}

/// Rounds digit by digit, to at most `SIGNIFICANT_DIGITS` digits.
Decimal roundExactly(double magnitude, bool negative, std::size_t digits)
{
    Buffer buffer;
    char const* const end =
        std::to_chars(buffer.begin(), buffer.end(), magnitude, std::chars_format::fixed).ptr;
    std::string_view const text(buffer.data(), end - buffer.data());
    std::size_t const wholeDigits = std::min(text.find('.'), text.size());
    std::string_view const fraction = text.substr(std::min(wholeDigits + 1, text.size()));
    // The zeros in front of the first significant digit: below 1, the whole part's "0" and those after
    // the mark.
    std::size_t const leadingZeros =
        text.front() == '0' ? 1 + std::min(fraction.find_first_not_of('0'), fraction.size()) : 0;
    // For 0.00123 this is 16 + 3 - 1 = 18 places, two zeros and 16 significant digits. It cannot
    // wrap, as a magnitude below 1e16 has at most 16 whole digits.
    std::size_t const significantPlaces = SIGNIFICANT_DIGITS + leadingZeros - wholeDigits;

    Decimal number{0, std::min({digits, fraction.size(), significantPlaces})};
    for (std::string_view const part : {text.substr(0, wholeDigits), fraction.substr(0, number.decimals)})
        for (char const digit : part)
            number.units = number.units * 10 + (digit - '0');

    // The shortest text ends in no zero, so "5" alone is the tie.
    std::string_view const rest = fraction.substr(number.decimals);
    // Compared as text: "49" sorts below "5", "51" above it, and an empty rest adds nothing. With
    // 2 digits, 12.345 goes from 1234 to 1235 units, while -12.345 stays at 1234.
    if (negative ? rest > "5" : rest >= "5")
        ++number.units;
    return number;
}

void appendPlain(Decimal number, bool negative, char mark, std::string& text)
{
    // 1200 units with 2 decimals end as 12 with none. Units of 0 lose all decimals, so -0.001 with
    // 2 digits becomes "0" without a sign.
    while (number.decimals > 0 && number.units % 10 == 0)
        number.dropDigit();
    if (negative && number.units != 0)
        text += '-';

    Buffer buffer;
    std::size_t const length = std::to_chars(buffer.begin(), buffer.end(), number.units).ptr - buffer.data();
    // 5 units with 3 decimals leave no whole digit: "0" and the mark come first, then two filling
    // zeros, then the 5.
    std::size_t const wholeDigits = length - std::min(length, number.decimals);
    if (wholeDigits == 0)
        text += '0';
    for (std::size_t i = 0; i < wholeDigits; ++i)
        text += buffer[i];
    if (number.decimals > 0)
        text += mark;
    for (std::size_t place = length; place < number.decimals; ++place)
        text += '0';
    for (std::size_t i = wholeDigits; i < length; ++i)
        text += buffer[i];
}

void appendExponentForm(double value, char mark, std::string& text)
{
    Buffer buffer;
    char* const end =
        std::to_chars(buffer.begin(), buffer.end(), value, std::chars_format::general, SIGNIFICANT_DIGITS)
            .ptr;
    std::replace(buffer.data(), end, '.', mark);
    text.append(buffer.data(), end);
}

} // namespace

void double2str(double value, std::string& text, char mark, std::uint32_t digits)
{
    double const magnitude = std::fabs(value);
    // A NaN fails both comparisons and infinity the second, so they reach the exponent form.
    // Negative zero goes to the branch for 0 and loses its sign.
    if (magnitude >= SMALLEST_PLAIN && magnitude < SMALLEST_EXPONENT_FORM) {
        Decimal rounded;
        if (!roundQuickly(magnitude, digits, rounded))
            rounded = roundExactly(magnitude, value < 0, digits);
        appendPlain(rounded, value < 0, mark, text);
    } else if (magnitude == 0) {
        text += '0';
    } else {
        // The sign of a NaN differs between processors.
        appendExponentForm(std::isnan(value) ? magnitude : value, mark, text);
    }
}

} // namespace kora::KrData::FloatTrimmer
