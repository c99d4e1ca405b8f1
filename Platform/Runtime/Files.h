/// The runtime's file library. A file is named by a device and a name on that device. Any call may
/// wait for the device. A write is whole or not at all.
#pragma once

#include "Platform/Runtime/Call.h"

#include <cstdint>

namespace kora::Runtime {

/// An open file, an open directory or a linked device; never 0.
using Handle = std::uint32_t;

inline constexpr Answer FILE_NOT_FOUND = 20601;
inline constexpr Answer DIRECTORY_NOT_FOUND = 20723;
inline constexpr Answer DIRECTORY_EXISTS = 20725;
inline constexpr Answer DEVICE_UNKNOWN = 0x513E;
/// `DirReadEx` has delivered every entry.
inline constexpr Answer NO_MORE_ENTRIES = 20602;

/// The longest name, in bytes, that a device holds for a file within its folder. A device refuses a
/// longer one in every call, so no such file can be there.
inline constexpr std::uint32_t MAX_NAME_LENGTH = 255;

inline constexpr std::uint8_t OPEN_READ_WRITE = 2;

inline constexpr std::uint8_t REWIND_DIRECTORY = 0;
inline constexpr std::uint8_t NEXT_ENTRY = 1;

struct FileRecord {
    std::uint32_t size;
    std::uint8_t reserved[100];
};
static_assert(sizeof(FileRecord) == 104);

struct DirectoryEntry {
    char name[260];
    std::uint32_t date; ///< The last modification, in seconds.
    std::uint8_t reserved[8];
};
static_assert(sizeof(DirectoryEntry) == 272);

struct FileOpenBlock {
    char const* device = nullptr;
    char const* name = nullptr;
    std::uint8_t mode = 0;
    Answer status = DONE;
    Handle handle = 0;
    std::uint32_t length = 0;
    bool enable = false;
};
KR_API void FileOpen(FileOpenBlock* block);

/// Creates an empty file and opens it. Refuses a name that exists.
struct FileCreateBlock {
    char const* device = nullptr;
    char const* name = nullptr;
    Answer status = DONE;
    Handle handle = 0;
    bool enable = false;
};
KR_API void FileCreate(FileCreateBlock* block);

/// Fails unless it can deliver all `length` bytes.
struct FileReadBlock {
    Handle handle = 0;
    std::uint32_t offset = 0;
    void* destination = nullptr;
    std::uint32_t length = 0;
    Answer status = DONE;
    bool enable = false;
};
KR_API void FileRead(FileReadBlock* block);

struct FileWriteBlock {
    Handle handle = 0;
    std::uint32_t offset = 0;
    void const* source = nullptr;
    std::uint32_t length = 0;
    Answer status = DONE;
    bool enable = false;
};
KR_API void FileWrite(FileWriteBlock* block);

/// After a failure the file is still open.
struct FileCloseBlock {
    Handle handle = 0;
    Answer status = DONE;
    bool enable = false;
};
KR_API void FileClose(FileCloseBlock* block);

struct FileDeleteBlock {
    char const* device = nullptr;
    char const* name = nullptr;
    Answer status = DONE;
    bool enable = false;
};
KR_API void FileDelete(FileDeleteBlock* block);

/// Refuses a new name that exists.
struct FileRenameBlock {
    char const* device = nullptr;
    char const* oldName = nullptr;
    char const* newName = nullptr;
    Answer status = DONE;
    bool enable = false;
};
KR_API void FileRename(FileRenameBlock* block);

struct FileInfoBlock {
    char const* device = nullptr;
    char const* name = nullptr;
    FileRecord* record = nullptr;
    Answer status = DONE;
    bool enable = false;
};
KR_API void FileInfo(FileInfoBlock* block);

/// Without a path, tells whether the device is usable.
struct DirInfoBlock {
    char const* device = nullptr;
    char const* path = nullptr;
    Answer status = DONE;
    bool enable = false;
};
KR_API void DirInfo(DirInfoBlock* block);

struct DirCreateBlock {
    char const* device = nullptr;
    char const* name = nullptr;
    Answer status = DONE;
    bool enable = false;
};
KR_API void DirCreate(DirCreateBlock* block);

/// Deletes a directory with all that it holds.
struct DirDeleteExBlock {
    char const* device = nullptr;
    char const* name = nullptr;
    Answer status = DONE;
    bool enable = false;
};
KR_API void DirDeleteEx(DirDeleteExBlock* block);

struct DirOpenBlock {
    char const* device = nullptr;
    char const* path = nullptr;
    Answer status = DONE;
    Handle handle = 0;
    bool enable = false;
};
KR_API void DirOpen(DirOpenBlock* block);

/// `REWIND_DIRECTORY` delivers nothing; each `NEXT_ENTRY` after it delivers one file.
struct DirReadExBlock {
    Handle handle = 0;
    DirectoryEntry* entry = nullptr;
    std::uint32_t entrySize = 0;
    std::uint8_t step = 0;
    Answer status = DONE;
    bool enable = false;
};
KR_API void DirReadEx(DirReadExBlock* block);

struct DirCloseBlock {
    Handle handle = 0;
    Answer status = DONE;
    bool enable = false;
};
KR_API void DirClose(DirCloseBlock* block);

/// Makes the place that `parameter` describes a file device.
struct DevLinkBlock {
    char const* device = nullptr;
    char const* parameter = nullptr;
    Answer status = DONE;
    Handle handle = 0;
    bool enable = false;
};
KR_API void DevLink(DevLinkBlock* block);

struct DevUnlinkBlock {
    Handle handle = 0;
    Answer status = DONE;
    bool enable = false;
};
KR_API void DevUnlink(DevUnlinkBlock* block);

} // namespace kora::Runtime
