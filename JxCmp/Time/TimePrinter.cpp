/*
 * Expands patterns of percent letters into a buffer of fixed size. The printer holds the UTC
 * seconds, the offset and the local time broken down; each print runs a `Printout` with its own
 * copy of the time, which the pattern can switch to UTC midway. Composite letters expand further
 * patterns, and all output ends in `put_`, which drops what does not fit. For wildcards the same
 * run puts a question mark in place of characters that depend on the time.
 */
#include "JxCmp/Time/TimePrinter.h"

#include <charconv>
#include <cstdlib>
#include <iterator>
#include <string_view>

namespace kora {
namespace {

constexpr int MILLISECONDS_PER_SECOND = 1000;
constexpr int SECONDS_PER_MINUTE = 60;
constexpr int MINUTES_PER_HOUR = 60;

Runtime::DTStructure breakDown(std::uint32_t seconds, std::uint16_t milliseconds)
{
    Runtime::DTStructure time{};
    Runtime::DT_TO_DTStructure(seconds, &time);
    // Set after the conversion, which is given whole seconds only.
    time.millisecond = milliseconds;
    return time;
}

} // namespace

/// One run of a pattern into a buffer.
class TimePrinter::Printout {
public:
    Printout(TimePrinter const& printer, char* buffer, std::uint32_t size, bool wildcards)
        : printer_(printer), time_(printer.local_),
          seconds_(printer.seconds_ + printer.offsetMinutes_ * SECONDS_PER_MINUTE), buffer_(buffer),
          size_(size), wildcards_(wildcards)
    {
    }

    std::uint32_t run(char const* pattern)
    {
        // Without room for the terminator nothing may be written, and `room_()` would wrap around.
        if (size_ == 0)
            return 0;
        expand_(pattern ? pattern : "");
        buffer_[length_] = '\0';
        return length_;
    }

private:
    void expand_(char const* pattern)
    {
        for (; *pattern; ++pattern) {
            if (*pattern != '%')
                put_(*pattern);
            else if (pattern[1])
                letter_(*++pattern);
        }
    }

    void letter_(char letter)
    {
        switch (letter) {
        case 'C': return digits_(time_.year / 100, 2);
        case 'D': return expand_("%m/%d/%y");
        case 'F': return expand_("%Y-%m-%d");
        case 'H': return digits_(time_.hour, 2);
        // Maps 0 to 12 and 13 to 1: (0 + 11) % 12 + 1 = 12 and (13 + 11) % 12 + 1 = 1.
        case 'I': return digits_((time_.hour + 11) % 12 + 1, 2);
        // Milliseconds are printed whole or not at all; with room for 2 characters nothing
        // appears.
        case 'L': return digits_(time_.millisecond, room_() >= 3 ? 3 : 0);
        case 'M': return digits_(time_.minute, 2);
        case 'R': return expand_("%H:%M");
        case 'S': return digits_(time_.second, 2);
        case 'T': return expand_("%H:%M:%S");
        case 'Y': return digits_(time_.year, 4);
        case 'c': return expand_("%F %T.%L");
        case 'd': return digits_(time_.day, 2);
        case 'e': return digits_(time_.day, time_.day < 10 ? 1 : 2);
        case 'k': return digits_(time_.hour, time_.hour < 10 ? 1 : 2);
        case 'm': return digits_(time_.month, 2);
        case 's': return secondsSince1970_();
        case 'u': return switchToUtc_();
        case 'y': return digits_(time_.year, 2);
        case 'z': return offset_();
        default: return put_(letter);
        }
    }

    void secondsSince1970_()
    {
        if (seconds_ == 0)
            return;
        // Ten characters hold the largest 32-bit value, 4294967295.
        char text[10];
        for (char const digit : std::string_view(text, std::to_chars(text, std::end(text), seconds_).ptr))
            if (room_() > 1)
                putVarying_(digit);
    }

    void switchToUtc_()
    {
        // Prints nothing itself, but turns the rest of the pattern to UTC. At 12:00 UTC with an
        // offset of 60 minutes, "%H:%M %u%H:%M" gives "13:00 12:00". The milliseconds carry over
        // because the offset is in whole minutes.
        seconds_ = printer_.seconds_;
        if (printer_.offsetMinutes_ != 0)
            time_ = breakDown(seconds_, time_.millisecond);
    }

    void offset_()
    {
        // The sign is printed apart, so the division works on a positive number: -90 gives "-", 90
        // / 60 = 1 and 90 % 60 = 30, thus "-01:30".
        int const minutes = std::abs(printer_.offsetMinutes_);
        if (printer_.offsetMinutes_ < 0)
            put_('-');
        else
            putVarying_('+');
        digits_(minutes / MINUTES_PER_HOUR, 2);
        put_(':');
        digits_(minutes % MINUTES_PER_HOUR, 2);
    }

    /// The last `count` decimal digits of `value`.
    void digits_(int value, int count)
    {
        // The table limits `count` to 4. For 2024 and a count of 2, 2024 / 10 % 10 = 2 and 2024 /
        // 1 % 10 = 4 give "24".
        constexpr int PLACE_VALUES[] = {1, 10, 100, 1000};
        while (count-- > 0)
            putVarying_(static_cast<char>('0' + value / PLACE_VALUES[count] % 10));
    }

    void putVarying_(char character) { put_(wildcards_ ? '?' : character); }

    void put_(char character)
    {
        if (room_() > 0)
            buffer_[length_++] = character;
    }

    // One byte stays reserved for the terminator. `length_` grows only while there is room, so
    // this cannot wrap once `run` has excluded size 0.
    std::uint32_t room_() const { return size_ - 1 - length_; }

    TimePrinter const& printer_;
    Runtime::DTStructure time_;
    std::uint32_t seconds_;
    char* const buffer_;
    std::uint32_t const size_;
    std::uint32_t length_ = 0;
    bool const wildcards_;
};

TimePrinter::TimePrinter(std::uint32_t seconds, std::int16_t milliseconds, std::int16_t offsetMinutes)
    : seconds_(seconds), offsetMinutes_(offsetMinutes)
{
    int fraction = milliseconds % MILLISECONDS_PER_SECOND;
    // The remainder takes the sign of `milliseconds`, so a negative one borrows a second: 100 s
    // and -250 ms become 99 s and 750 ms. This must come before the breakdown below, which uses
    // the corrected seconds.
    if (fraction < 0) {
        fraction += MILLISECONDS_PER_SECOND;
        --seconds_;
    }
    local_ = breakDown(seconds_ + offsetMinutes * SECONDS_PER_MINUTE, static_cast<std::uint16_t>(fraction));
}

// The structure is kept as given for the date and time letters; the seconds derived from it serve
// "%s" and "%u".
TimePrinter::TimePrinter(Runtime::DTStructure const& time)
    : seconds_(Runtime::DTStructure_TO_DT(&time)), local_(time)
{
}

std::uint32_t TimePrinter::print(char const* pattern, char* buffer, std::uint32_t size) const
{
    return Printout(*this, buffer, size, false).run(pattern);
}

std::uint32_t TimePrinter::printWildcards(char const* pattern, char* buffer, std::uint32_t size) const
{
    return Printout(*this, buffer, size, true).run(pattern);
}

} // namespace kora
