#pragma once

#include "Platform/Runtime/Files.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kora {

/// A file on a file device, with an optional write buffer. Writes append.
///
/// One context uses it, and never a cyclic task: every call waits for the device.
class File {
public:
    enum class IfMissing {
        Create,
        Fail,
    };

    enum class IfPresent {
        Keep,
        Replace,
    };

    explicit File(std::uint32_t bufferSize = 0);
    /// Opens the file, or creates it; `status()` tells the outcome.
    File(std::uint32_t bufferSize, char const* name, char const* device);
    ~File();
    File(File const&) = delete;
    File& operator=(File const&) = delete;

    /// Both close an open file first, and go no further when that fails.
    Status open(char const* name, char const* device, IfMissing ifMissing);
    Status create(char const* name, char const* device, IfPresent ifPresent);

    Status write(void const* data, std::uint32_t length);
    /// Overwrites bytes in the file itself, past the buffer and without changing `size()`.
    Status writeOffset(void const* data, std::uint32_t offset, std::uint32_t length);
    /// Reads on from the last read. What lies beyond the end is left untouched in `destination`.
    Status read(void* destination, std::uint32_t length);

    /// Writes the buffer out and closes. Answers 0 only if every write since the opening succeeded.
    Status close();
    Status remove(char const* name, char const* device);

    /// All `size()` bytes, valid until the next call. Null for an empty file, and for a failure,
    /// which `status()` then tells.
    char const* content();
    std::unique_ptr<char[]> contentOwn();

    bool isOpen() const { return handle_ != 0; }
    /// Buffered bytes included. Closing keeps it.
    std::uint32_t size() const { return length_ + buffered_(); }
    /// The first failed write since the opening, or else the outcome of the last operation.
    Status status() const { return outcome_(); }

private:
    Status beginOpening_();
    Status create_(char const* name, char const* device);
    Status writeAt_(void const* data, std::uint32_t offset, std::uint32_t length);
    Status append_(void const* data, std::uint32_t length);
    Status flush_();
    Status readAt_(char* destination, std::uint32_t offset, std::uint32_t length);
    bool readWhole_(char* destination);
    std::unique_ptr<char[]> allocate_(std::uint32_t size);
    Status outcome_() const { return writeFailure_.isNegative() ? writeFailure_ : status_; }
    std::uint32_t buffered_() const { return static_cast<std::uint32_t>(buffer_.size()); }

    Status status_;
    Status writeFailure_;
    Runtime::Handle handle_ = 0;
    std::uint32_t length_ = 0; ///< Without the buffer.
    std::uint32_t readOffset_ = 0;
    std::unique_ptr<char[]> content_;
    std::uint32_t contentCapacity_ = 0;
    std::vector<char> buffer_;
    std::uint32_t const bufferSize_;
};

} // namespace kora
