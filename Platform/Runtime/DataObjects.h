/// Named blocks of memory that outlive a power failure, and the list in which they are found again.
#pragma once

#include "Platform/Runtime/Call.h"

#include <cstdint>

namespace kora::Runtime {

/// The `type` of a data object in the module list.
inline constexpr std::uint8_t DATA_OBJECT_ENTRY = 0x41;

struct ModuleEntry {
    char name[36];
    std::uint8_t type;
};

/// Walks the module list: 0 as `previous` asks for the first entry, the `next` of an entry for the
/// one after it. Answers `DONE` while it delivers.
KR_API Answer MO_list(std::uint32_t previous, std::uint32_t* next, ModuleEntry* entry);

/// The new object holds zeros and is aligned to 4 bytes at least.
struct DatObjCreateBlock {
    char const* name = nullptr;
    std::uint32_t length = 0;
    std::uint8_t memoryType = 0;
    std::uint32_t option = 0;
    Answer status = DONE;
    std::uint32_t identifier = 0;
    std::uintptr_t address = 0;
    bool enable = false;
};
KR_API void DatObjCreate(DatObjCreateBlock* block);

struct DatObjInfoBlock {
    char const* name = nullptr;
    Answer status = DONE;
    std::uint32_t identifier = 0;
    std::uintptr_t address = 0;
    std::uint32_t length = 0;
    std::uint8_t memoryType = 0;
    bool enable = false;
};
KR_API void DatObjInfo(DatObjInfoBlock* block);

struct DatObjWriteBlock {
    std::uint32_t identifier = 0;
    std::uint32_t offset = 0;
    void const* source = nullptr;
    std::uint32_t length = 0;
    Answer status = DONE;
    bool enable = false;
};
KR_API void DatObjWrite(DatObjWriteBlock* block);

struct DatObjDeleteBlock {
    std::uint32_t identifier = 0;
    Answer status = DONE;
    bool enable = false;
};
KR_API void DatObjDelete(DatObjDeleteBlock* block);

struct DatObjMoveBlock {
    std::uint32_t identifier = 0;
    std::uint8_t memoryType = 0;
    Answer status = DONE;
    std::uint32_t newIdentifier = 0;
    std::uintptr_t address = 0;
    bool enable = false;
};
KR_API void DatObjMove(DatObjMoveBlock* block);

} // namespace kora::Runtime
