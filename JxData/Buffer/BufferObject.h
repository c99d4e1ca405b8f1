#pragma once

#include "Platform/Status.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace kora::KrData {

/// A handle of a data object in remanent memory.
class BufferObject {
public:
    /// Takes up the object of that name.
    Status info(char const* name);
    /// The new object holds zeros.
    Status create(char const* name, std::uint32_t size);
    Status write(std::uint32_t offset, void const* source, std::uint32_t length);
    Status remove();

    /// Empty without an object.
    std::span<std::byte> memory() const { return memory_; }

private:
    template <class Block>
    Status takeUp_(void (*function)(Block*), Block block);

    std::uint32_t identifier_ = 0;
    std::span<std::byte> memory_;
};

} // namespace kora::KrData
