/// The bottom of a stack of streams, in memory that stays the caller's.
#pragma once

#include "Platform/Services/Streams.h"

#include <algorithm>
#include <utility>

namespace kora::Storage {

/// Keeps what fits, and counts the rest.
class OutStreamMemory final : public IOutStream {
public:
    OutStreamMemory(void* buffer, std::uint32_t size) : buffer_(static_cast<char*>(buffer)), size_(size) {}

    Status write(void const* data, std::uint32_t length) override
    {
        std::uint32_t const fitting = std::min(length, size_ - used_);
        std::copy_n(static_cast<char const*>(data), fitting, buffer_ + used_);
        used_ += fitting;
        overflow_ += length - fitting;
        return {};
    }

    Status flush() override { return {}; }
    void reset() { used_ = overflow_ = 0; }

    std::uint32_t used() const { return used_; }
    std::uint32_t overflow() const { return overflow_; }

private:
    char* buffer_;
    std::uint32_t size_;
    std::uint32_t used_ = 0;
    std::uint32_t overflow_ = 0;
};

/// Delivers all its data as one piece.
class InStreamMemory final : public IInStream {
public:
    InStreamMemory(void const* data, std::uint32_t length) : data_(data), length_(length) {}

    Status read(void const** data, std::uint32_t* length) override
    {
        if (std::exchange(delivered_, true))
            return END_OF_STREAM;
        *data = data_;
        *length = length_;
        return {};
    }

    void reset() { delivered_ = false; }

private:
    void const* data_;
    std::uint32_t length_;
    bool delivered_ = false;
};

} // namespace kora::Storage
