/// The process variables (PVs) of the application, by full name: `Oven.zone[2].limit`.
#pragma once

#include "Platform/Runtime/Call.h"

#include <cstddef>
#include <cstdint>

namespace kora::Runtime {

enum class PvType : std::uint32_t {
    Other = 0, ///< A structure or an enumeration.
    Bool = 1,
    Sint = 2,
    Int = 3,
    Dint = 4,
    Usint = 5,
    Uint = 6,
    Udint = 7,
    Real = 8,
    String = 9,
    Ulint = 10,
    DateAndTime = 11,
    Time = 12,
    Date = 13,
    Lreal = 14,
    ArrayOfStruct = 15,
    TimeOfDay = 16,
    Byte = 17,
    Word = 18,
    Dword = 19,
    Lword = 20,
    Wstring = 21,
    Unknown = 22,
    Lint = 23,
};

/// The two ordinary answers for a name that is no PV.
inline constexpr Answer PV_NOT_FOUND = 14710;
inline constexpr Answer PV_OBJECT_NOT_FOUND = 3332;
/// What `PV_item` answers for an enumeration.
inline constexpr Answer PV_IS_ENUMERATION = 14713;

/// Room for a member's name and its terminator.
inline constexpr std::size_t PV_ITEM_NAME_SIZE = 33;

/// `length` is the size of the whole PV in bytes. `dimension` counts the members of a structure or
/// the elements of an array, and is 1 otherwise. An array of scalars has its elements' type.
KR_API Answer PV_ninfo(char const* name, PvType* type, std::uint32_t* length, std::uint32_t* dimension);
KR_API Answer PV_xgetadr(char const* name, std::uintptr_t* address, std::uint32_t* length);
/// The name of a structure's member, into `PV_ITEM_NAME_SIZE` bytes.
KR_API Answer PV_item(char const* name, std::uint16_t index, char* itemName);

} // namespace kora::Runtime
