#pragma once

#include "JxData/Values/DataRecorderLimits.h"
#include "JxData/Values/IecType.h"
#include "JxData/Values/PvService.h"
#include "JxData/Values/TextFormat.h"
#include "Platform/Status.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace kora::KrData {

/// The value type of a PV: reads it into entries of a row, and makes a number or a text of those.
///
/// Every type but STRING takes one entry. Once created it never changes, so any context may use it.
class PvNumeric {
public:
    using Value = IecType::Value;

    /// Takes the type of the PV of that name. A `scaling` of 0 counts as 1.
    ///
    /// Answers `TYPE_NOT_RECORDABLE` for an unknown name, a structure, a wide string and the 64-bit
    /// integers. The type is then invalid: it reads 0 and prints "NaN".
    Status create(char const* name, float scaling);
    /// The type that reads the current date and time, whatever the address.
    void createTimestamp() { kind_ = Kind::Timestamp; }

    /// The entries that a value takes.
    std::uint32_t width() const { return width_; }

    /// Reads the PV into `width()` entries, and answers what `toDouble` does for them.
    double read(std::uintptr_t address, Value* entries) const
    {
        return withNumberType_(
            [&]<class T>(T number) {
                std::memcpy(&number, reinterpret_cast<void const*>(address), sizeof number);
                *entries = Value::of(number);
                return number * scaling_;
            },
            [&] { return readOther_(address, entries); });
    }

    /// Scaled. 0 for what is neither a number nor a BOOL.
    double toDouble(Value const& value) const { return unscaled_(value) * scaling_; }
    DataRecorderLimits::Status limitStatus(Value const& value, DataRecorderLimits const& limits) const;
    /// Appends the text of the value in `width()` entries.
    void appendScaledString(Value const* entries, TextFormat const& format, std::string& text) const;
    /// The text of the PV as it is now.
    std::string scaledStringOutput(std::uintptr_t address, TextFormat const& format) const;
    /// The text of a single entry, terminated within `size` bytes. Allocates only for a long number.
    void print(Value const& value, TextFormat const& format, char* text, std::size_t size) const;

    /// Whether `read` could have made this entry.
    bool canHold(Value const& value) const;

private:
    enum class Kind : std::uint8_t {
        // Numbers.
        Sint,
        Int,
        Dint,
        Usint,
        Uint,
        Udint,
        Real,
        Lreal,
        Byte, ///< The only number that has no limits.

        Bool,
        String,
        DateAndTime,
        Time,
        Date,
        TimeOfDay,
        Timestamp,
        Invalid,
    };

    /// Answers `number(T{})` with the type `T` that holds this kind of number, or else `other()`.
    template <class Number, class Other>
    double withNumberType_(Number number, Other other) const
    {
        switch (kind_) {
        case Kind::Sint: return number(std::int8_t{});
        case Kind::Int: return number(std::int16_t{});
        case Kind::Dint: return number(std::int32_t{});
        case Kind::Usint:
        case Kind::Byte: return number(std::uint8_t{});
        case Kind::Uint: return number(std::uint16_t{});
        case Kind::Udint: return number(std::uint32_t{});
        case Kind::Real: return number(float{});
        case Kind::Lreal: return number(double{});
        default: return other();
        }
    }

    static Kind kindOf_(PvService const& pv);
    bool isNumber_() const { return kind_ <= Kind::Byte; }
    double unscaled_(Value const& value) const;
    double readOther_(std::uintptr_t address, Value* entries) const;
    void readString_(char const* text, Value* entries) const;
    void printOther_(Value const& value, TextFormat const& format, char* text, std::size_t size) const;

    double scaling_ = 1;
    std::uint32_t width_ = 1;
    std::uint32_t size_ = 0; ///< Of the PV, in bytes.
    Kind kind_ = Kind::Invalid;
};

} // namespace kora::KrData
