#pragma once

#include "Platform/Runtime/Time.h"

#include <cstdint>

namespace kora {

/// Prints a date and time by a pattern. `%` before any other character prints that character.
///
///     %Y 2024   %C 20   %y 24   %m 01   %d 05   %e 5   %F 2024-01-05   %D 01/05/24
///     %H 07     %I 07   %k 7    %M 08   %S 09   %L 250 %T 07:08:09     %R 07:08
///     %c 2024-01-05 07:08:09.250        %s seconds since 1970
///     %z the offset, +01:00             %u nothing, but the rest is printed without the offset
class TimePrinter {
public:
    /// The time shown is `seconds` plus the offset.
    explicit TimePrinter(std::uint32_t seconds, std::int16_t milliseconds = 0,
                         std::int16_t offsetMinutes = 0);
    explicit TimePrinter(Runtime::DTStructure const& time);

    /// Writes what fits into `size` bytes, terminated. Answers the number of characters.
    std::uint32_t print(char const* pattern, char* buffer, std::uint32_t size) const;
    /// As `print`, with `?` for each digit: a wildcard pattern for all that `print` makes of it.
    std::uint32_t printWildcards(char const* pattern, char* buffer, std::uint32_t size) const;

private:
    class Printout;

    std::uint32_t seconds_;
    std::int16_t offsetMinutes_ = 0;
    Runtime::DTStructure local_{};
};

} // namespace kora
