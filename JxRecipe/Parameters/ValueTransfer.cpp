#include "JxRecipe/Parameters/ValueTransfer.h"

#include "JxBase/CString.h"
#include "JxRecipe/PvAccess/PvSystem.h"

#include <llvm/ADT/SmallString.h>
#include <utf8.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <type_traits>

namespace kora::KrRecipe {
namespace {

using std::int16_t, std::int32_t, std::int8_t, std::uint16_t, std::uint32_t, std::uint8_t;

using Utf8Text = llvm::SmallString<256>;
using Utf16Text = llvm::SmallVector<char16_t, 128>;

void* memoryOf(PvInfo const& pv)
{
    return reinterpret_cast<void*>(pv.address);
}

/// A number in the width and sign that a recipe carries it in.
template <class Carried>
struct Carrier;

template <>
struct Carrier<bool> {
    static constexpr auto add = &IParameterWriter::addNamedBoolean;
    static constexpr auto convert = &IParameterValue::valueAsBoolean;
};

template <>
struct Carrier<int32_t> {
    static constexpr auto add = &IParameterWriter::addNamedInt32;
    static constexpr auto convert = &IParameterValue::valueAsInt32;
};

template <>
struct Carrier<uint32_t> {
    static constexpr auto add = &IParameterWriter::addNamedUInt32;
    static constexpr auto convert = &IParameterValue::valueAsUInt32;
};

template <>
struct Carrier<double> {
    static constexpr auto add = &IParameterWriter::addNamedFloat;
    static constexpr auto convert = &IParameterValue::valueAsFloat;
};

template <class Stored, class Carried>
Status saveNumber(PvInfo const& pv, char const* name, IParameterWriter& writer)
{
    if (pv.size < sizeof(Stored))
        return TYPE_MISMATCH;
    Stored stored;
    std::memcpy(&stored, memoryOf(pv), sizeof stored);
    (writer.*Carrier<Carried>::add)(name, PvSystem::getNameForType(pv.type), static_cast<Carried>(stored));
    return {};
}

template <class Stored, class Carried>
Status loadNumber(PvInfo const& pv, IParameterValue& value)
{
    using Limits = std::numeric_limits<Stored>;

    if (pv.size < sizeof(Stored))
        return TYPE_MISMATCH;
    Carried carried{};
    if ((value.*Carrier<Carried>::convert)(carried).isNegative())
        return {};
    // A NaN passes, and so does an infinity, which a REAL holds as well as an LREAL.
    bool const isInfinite = std::is_floating_point_v<Carried> && std::isinf(carried);
    if (!isInfinite &&
        (carried < static_cast<Carried>(Limits::lowest()) || carried > static_cast<Carried>(Limits::max())))
        return VALUE_OUT_OF_RANGE;
    auto const stored = static_cast<Stored>(carried);
    std::memcpy(memoryOf(pv), &stored, sizeof stored);
    return {};
}

Status saveString(PvInfo const& pv, char const* name, IParameterWriter& writer)
{
    Utf8Text text(boundedText(static_cast<char const*>(memoryOf(pv)), pv.size));
    writer.addNamedString(name, PvSystem::getNameForType(pv.type), text.c_str());
    return {};
}

Status storeText(PvInfo const& pv, void const* text, std::size_t sizeWithTerminator)
{
    if (sizeWithTerminator > pv.size)
        return TEXT_TOO_LONG;
    std::memcpy(memoryOf(pv), text, sizeWithTerminator);
    return {};
}

Status loadString(PvInfo const& pv, IParameterValue& value)
{
    char const* text = "";
    return value.valueAsString(text).isNegative() ? Status{} : storeText(pv, text, std::strlen(text) + 1);
}

/// Every lead surrogate has its trail, and every trail its lead.
bool isValidUtf16(Utf16Text const& units)
{
    constexpr char16_t SURROGATE_MASK = 0xFC00;
    constexpr char16_t LEAD = 0xD800;
    constexpr char16_t TRAIL = 0xDC00;

    bool afterLead = false;
    for (char16_t const unit : units) {
        if (afterLead != ((unit & SURROGATE_MASK) == TRAIL))
            return false;
        afterLead = (unit & SURROGATE_MASK) == LEAD;
    }
    return !afterLead;
}

Status saveWideString(PvInfo const& pv, char const* name, IParameterWriter& writer)
{
    Utf16Text units(pv.size / sizeof(char16_t));
    std::memcpy(units.data(), memoryOf(pv), units.size_in_bytes());
    units.erase(std::find(units.begin(), units.end(), u'\0'), units.end());
    if (!isValidUtf16(units))
        return TEXT_MALFORMED;

    Utf8Text text;
    utf8::unchecked::utf16to8(units.begin(), units.end(), std::back_inserter(text));
    writer.addNamedString(name, PvSystem::getNameForType(pv.type), text.c_str());
    return {};
}

Status loadWideString(PvInfo const& pv, IParameterValue& value)
{
    constexpr std::size_t MOST_BYTES_PER_UNIT = 3;

    char const* stored = "";
    if (value.valueAsString(stored).isNegative())
        return {};
    llvm::StringRef const text(stored);
    if (text.size() > pv.size * MOST_BYTES_PER_UNIT / sizeof(char16_t))
        return TEXT_TOO_LONG;
    if (!utf8::is_valid(text.begin(), text.end()))
        return TEXT_MALFORMED;

    Utf16Text units;
    utf8::unchecked::utf8to16(text.begin(), text.end(), std::back_inserter(units));
    units.push_back(u'\0');
    return storeText(pv, units.data(), units.size_in_bytes());
}

template <class Stored, class Carried>
constexpr ValueTransfer number(PvType type)
{
    return {type, saveNumber<Stored, Carried>, loadNumber<Stored, Carried>};
}

constexpr ValueTransfer TRANSFERS[] = {
    number<uint8_t, bool>(PvType::Bool),
    number<int8_t, int32_t>(PvType::Sint),
    number<int16_t, int32_t>(PvType::Int),
    number<int32_t, int32_t>(PvType::Dint),
    number<uint8_t, uint32_t>(PvType::Usint),
    number<uint16_t, uint32_t>(PvType::Uint),
    number<uint32_t, uint32_t>(PvType::Udint),
    number<float, double>(PvType::Real),
    number<double, double>(PvType::Lreal),
    number<uint8_t, uint32_t>(PvType::Byte),
    number<uint16_t, uint32_t>(PvType::Word),
    number<uint32_t, uint32_t>(PvType::Dword),
    number<int32_t, int32_t>(PvType::Time),
    number<uint32_t, uint32_t>(PvType::TimeOfDay),
    number<uint32_t, uint32_t>(PvType::DateAndTime),
    // A date after 2038 is written as a negative number, which reads back to the same bits.
    {PvType::Date, saveNumber<int32_t, int32_t>, loadNumber<uint32_t, uint32_t>},
    {PvType::String, saveString, loadString},
    {PvType::Wstring, saveWideString, loadWideString},
};

} // namespace

ValueTransfer const* findTransfer(PvType type)
{
    for (ValueTransfer const& transfer : TRANSFERS)
        if (transfer.type == type)
            return &transfer;
    return nullptr;
}

} // namespace kora::KrRecipe
