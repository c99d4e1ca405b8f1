#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <span>

namespace kora::KrData {
namespace IecType {

/// One entry of a sample: a PV's own bytes followed by zeros, a piece of a STRING, or a time stamp.
struct Value {
    /// The characters in a piece of a STRING. The last byte of the entry stays 0.
    static constexpr std::uint32_t PIECE_LENGTH = 11;

    template <class T>
    static Value of(T const& content)
    {
        static_assert(sizeof(T) <= sizeof bytes);
        Value value;
        std::memcpy(value.bytes.data(), &content, sizeof content);
        return value;
    }

    template <class T>
    T as() const
    {
        static_assert(sizeof(T) <= sizeof bytes);
        T content;
        std::memcpy(&content, bytes.data(), sizeof content);
        return content;
    }

    friend bool operator==(Value const&, Value const&) = default;

    std::array<char, 12> bytes{};
};
static_assert(sizeof(Value) == 12 && alignof(Value) == 1);

} // namespace IecType

/// One sample: the time stamp, then the entries of each PV.
using Row = std::span<IecType::Value const>;

} // namespace kora::KrData
