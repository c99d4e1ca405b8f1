#pragma once

#include <cstdint>

namespace kora {

/// The outcome of an operation: severity in bits 31-30, facility in 27-16, code in 15-0.
class Status {
public:
    enum class Severity : std::uint32_t {
        Success,
        Information,
        Warning,
        Error,
    };

    constexpr Status() = default;

    /// From a `StatusID` output or an enumerator of a module's error enumeration.
    constexpr Status(std::int32_t word) : word_(word) {}

    /// From a hexadecimal literal.
    constexpr explicit Status(std::uint32_t word) : word_(static_cast<std::int32_t>(word)) {}

    /// The 16-bit answer of a runtime function: success for 0, else an error of facility 0.
    static constexpr Status fromRuntime(std::uint16_t answer)
    {
        return answer == 0 ? Status{} : Status{0xC0000000U | answer};
    }

    constexpr std::int32_t word() const { return word_; }
    constexpr Severity severity() const { return static_cast<Severity>(bits_() >> 30); }
    constexpr std::uint32_t facility() const { return (bits_() >> 16) & 0xFFF; }
    constexpr std::uint16_t code() const { return static_cast<std::uint16_t>(bits_()); }

    constexpr bool isZero() const { return word_ == 0; }
    /// A warning or an error.
    constexpr bool isNegative() const { return word_ < 0; }
    constexpr bool isWarning() const { return severity() == Severity::Warning; }
    constexpr bool isError() const { return severity() == Severity::Error; }

    constexpr char const* severityByName() const
    {
        switch (severity()) {
        case Severity::Success: return "Success";
        case Severity::Information: return "Information";
        case Severity::Warning: return "Warning";
        case Severity::Error: return "Error";
        }
        return "Unknown";
    }

    constexpr char const* facilityByName() const
    {
        struct Facility {
            std::uint32_t number;
            char const* name;
        };
        constexpr Facility FACILITIES[] = {
            {0, "OXCORE"},
            {1, "SENTA1"},
            {2, "SENTA2"},
            {96, "QLX1"},
            {97, "QLX2"},
            {144, "KORA_INTERNAL"},
            {145, "KORA_CORE"},
            {146, "KORA_INFRASTRUCTURE"},
            {147, "KORA_MECHATRONIC"},
            {148, "KORA_INDUSTRY"},
        };
        for (Facility const& known : FACILITIES)
            if (known.number == facility())
                return known.name;
        return "UNKNOWN";
    }

    friend constexpr bool operator==(Status, Status) = default;

private:
    constexpr std::uint32_t bits_() const { return static_cast<std::uint32_t>(word_); }

    std::int32_t word_ = 0;
};

// Words with a meaning on both sides of the platform boundary.

/// The work is not finished and wants to run again.
inline constexpr Status BUSY{0x4000FFFFU};
inline constexpr Status ARGUMENT_MISSING{0xC09003EFU};

} // namespace kora
