/*
 * Turns a PV's memory into 12-byte entries, and those into numbers or text. `create` settles the
 * kind, element size, entry count and scaling that the const methods work by. Entries hold the
 * unscaled value; scaling comes in when a number is answered or printed. Numbers are written by
 * `FloatTrimmer`, other kinds by `printOther_`, one entry at a time.
 */
#include "JxData/Values/PvNumeric.h"

#include "JxBase/CString.h"
#include "JxCmp/Time/TimePrinter.h"
#include "JxData/StatusWords.h"
#include "JxData/Values/FloatTrimmer.h"
#include "Platform/Runtime/IecText.h"

#include <algorithm>
#include <vector>

namespace kora::KrData {
namespace {

using Runtime::DTStructure;
using Runtime::PvType;

constexpr std::size_t IEC_TEXT_SIZE = 25;
constexpr std::size_t TIME_STAMP_SIZE = 50;

DTStructure currentTime()
{
    DTStructure time{};
    Runtime::DTStructureGetTimeBlock block{.destination = &time};
    Runtime::callOnce(Runtime::DTStructureGetTime, block);
    return time;
}

bool isTime(DTStructure const& time)
{
    return time.year >= 1970 && time.month >= 1 && time.month <= 12 && time.day >= 1 && time.day <= 31 &&
           time.hour < 24 && time.minute < 60 && time.second < 60 && time.millisecond < 1000;
}

} // namespace

Status PvNumeric::create(char const* name, float scaling)
{
    PvService const pv(name);
    kind_ = kindOf_(pv);
    // The size of one element. The dimension is 0 for a name that was not found, hence the floor
    // of 1.
    size_ = pv.getLength() / std::max(pv.getDimension(), 1U);
    // A STRING of 81 bytes takes 81 / 11 + 1 = 8 entries; one of up to 11 bytes takes a single
    // entry.
    width_ = kind_ == Kind::String && size_ > Value::PIECE_LENGTH ? size_ / Value::PIECE_LENGTH + 1 : 1;
    // Needs the kind set above. Other kinds keep 1, so a BOOL counts as 0 or 1 whatever scaling
    // was asked for.
    scaling_ = isNumber_() && scaling != 0 ? scaling : 1;
    return kind_ == Kind::Invalid ? TYPE_NOT_RECORDABLE : Status{};
}

PvNumeric::Kind PvNumeric::kindOf_(PvService const& pv)
{
    // BYTE keeps a kind of its own because `limitStatus` exempts it; WORD and DWORD count as plain
    // unsigned numbers. `NOT_FOUND` ends in the default.
    switch (pv.getType()) {
    case PvType::Bool: return Kind::Bool;
    case PvType::Sint: return Kind::Sint;
    case PvType::Int: return Kind::Int;
    case PvType::Dint: return Kind::Dint;
    case PvType::Usint: return Kind::Usint;
    case PvType::Byte: return Kind::Byte;
    case PvType::Uint:
    case PvType::Word: return Kind::Uint;
    case PvType::Udint:
    case PvType::Dword: return Kind::Udint;
    case PvType::Real: return Kind::Real;
    case PvType::Lreal: return Kind::Lreal;
    case PvType::String: return Kind::String;
    case PvType::DateAndTime: return Kind::DateAndTime;
    case PvType::Time: return Kind::Time;
    case PvType::Date: return Kind::Date;
    case PvType::TimeOfDay: return Kind::TimeOfDay;
    case PvType::Other: // Of this size it is an enumeration.
        return pv.getLength() == sizeof(std::int32_t) && pv.getDimension() == 1 ? Kind::Dint : Kind::Invalid;
    default: return Kind::Invalid;
    }
}

// Serves the kinds that are no number. The entry is cleared first, so that its unused bytes are 0,
// as `canHold` demands and comparing entries needs. Any non-zero BOOL byte becomes 1, a time stamp
// leaves the address unread, and the default copies the 4 bytes of a date or time type.
double PvNumeric::readOther_(std::uintptr_t address, Value* entries) const
{
    auto const* const pv = reinterpret_cast<char const*>(address);
    *entries = {};
    switch (kind_) {
    case Kind::Bool: entries->bytes[0] = *pv != 0; break;
    case Kind::String: readString_(pv, entries); break;
    case Kind::Timestamp: *entries = Value::of(currentTime()); break;
    case Kind::Invalid: break;
    default: std::memcpy(entries->bytes.data(), pv, sizeof(std::uint32_t)); break;
    }
    return unscaled_(*entries);
}

/// Nothing is read beyond the terminator or the variable.
void PvNumeric::readString_(char const* text, Value* entries) const
{
    llvm::StringRef rest = boundedText(text, size_);
    for (Value& piece : std::span(entries, width_)) {
        // 25 characters spread as 11, 11 and 3. `substr` beyond the end gives an empty rest, so
        // further entries stay empty. `readOther_` has cleared only the first entry, hence the
        // clearing here.
        piece = {};
        copyCString(piece.bytes.data(), rest, piece.bytes.size());
        rest = rest.substr(Value::PIECE_LENGTH);
    }
}

double PvNumeric::unscaled_(Value const& value) const
{
    return withNumberType_([&]<class T>(T) { return static_cast<double>(value.as<T>()); },
                           [&] { return kind_ == Kind::Bool ? value.as<std::uint8_t>() : 0; });
}

DataRecorderLimits::Status PvNumeric::limitStatus(Value const& value, DataRecorderLimits const& limits) const
{
    // Limits apply before scaling: with a scaling of 0.1, a raw 500 is compared as 500, not as 50.
    return isNumber_() && kind_ != Kind::Byte ? limits.statusOf(unscaled_(value))
                                              : DataRecorderLimits::Status::NoLimits;
}

void PvNumeric::appendScaledString(Value const* entries, TextFormat const& format, std::string& text) const
{
    if (isNumber_())
        return FloatTrimmer::double2str(toDouble(*entries), text, format.decimalMark, format.decimalDigits);
    // The buffer has room for a full piece of 11 characters, so the pieces of a STRING join
    // without a gap.
    for (Value const& entry : std::span(entries, width_)) {
        char buffer[TIME_STAMP_SIZE] = "";
        printOther_(entry, format, buffer, sizeof buffer);
        text += buffer;
    }
}

std::string PvNumeric::scaledStringOutput(std::uintptr_t address, TextFormat const& format) const
{
    // `read` fills `width_` entries for a STRING, so a single one would not do.
    std::vector<Value> entries(width_);
    read(address, entries.data());
    std::string text;
    appendScaledString(entries.data(), format, text);
    return text;
}

// Of a longer STRING this gives only the piece in this entry; `appendScaledString` gives the whole
// text.
void PvNumeric::print(Value const& value, TextFormat const& format, char* text, std::size_t size) const
{
    if (!isNumber_())
        return printOther_(value, format, text, size);
    std::string number;
    appendScaledString(&value, format, number);
    copyCString(text, number, size);
}

void PvNumeric::printOther_(Value const& value, TextFormat const& format, char* text, std::size_t size) const
{
    auto const iecSize = static_cast<std::uint32_t>(std::min(size, IEC_TEXT_SIZE));
    // Both callers deal with numbers first, which leaves the default to an invalid type.
    switch (kind_) {
    case Kind::Bool: Runtime::iec_bool2str(value.as<std::uint8_t>(), text, iecSize); break;
    case Kind::DateAndTime: Runtime::iec_dt2str(value.as<std::uint32_t>(), text, iecSize); break;
    case Kind::Time: Runtime::iec_time2str(value.as<std::int32_t>(), text, iecSize); break;
    case Kind::Date: Runtime::iec_date2str(value.as<std::uint32_t>(), text, iecSize); break;
    case Kind::TimeOfDay: Runtime::iec_tod2str(value.as<std::uint32_t>(), text, iecSize); break;
    case Kind::String: copyCString(text, boundedText(value.bytes.data(), value.bytes.size()), size); break;
    case Kind::Timestamp:
        TimePrinter(value.as<DTStructure>())
            .print(format.timeStampPattern, text,
                   static_cast<std::uint32_t>(std::min(size, TIME_STAMP_SIZE)));
        break;
    default: copyCString(text, "NaN", size); break;
    }
}

bool PvNumeric::canHold(Value const& value) const
{
    // `createTimestamp` sets no `size_`, so the byte test below cannot judge a time stamp; its
    // fields are checked for their ranges instead.
    if (kind_ == Kind::Timestamp)
        return isTime(value.as<DTStructure>());
    // An INT uses 2 bytes, so bytes 2 to 11 have to be 0. The cap keeps the last byte of a STRING
    // piece under the test.
    std::size_t const used = std::min<std::size_t>(size_, Value::PIECE_LENGTH);
    return std::all_of(value.bytes.begin() + used, value.bytes.end(), [](char byte) { return byte == 0; });
}

} // namespace kora::KrData
