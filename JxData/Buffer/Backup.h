#pragma once

#include "JxData/Buffer/SramDataBuffer.h"
#include "JxData/InfoProvider.h"

#include <memory>

namespace kora::KrData {

/// The memory of one sample buffer: zeros, or the recovered ring that a power failure left.
class Backup {
public:
    enum class Kind {
        Heap,
        Remanent, ///< Owned by the recorder's node. Where that fails, it is logged and the heap serves.
    };

    /// A found block that cannot take `size` bytes where it is goes with its rows into a new one that
    /// can; where that fails, it is logged, and the block keeps the size that it has.
    Backup(Kind kind, std::size_t size, InfoProvider const& info);

    /// Empty when there is none to be had.
    std::span<std::byte> memory() const { return memory_; }

private:
    Status initRemanent_(std::size_t size, InfoProvider const& info);
    void carry_(std::size_t size, InfoProvider const& info);

    SramDataBuffer remanent_;
    std::unique_ptr<std::byte[]> heap_;
    std::span<std::byte> memory_;
};

} // namespace kora::KrData
