#pragma once

#include <cstdint>

namespace kora::KrData {

/// The head of a sample buffer's memory block; the entries follow it. It is found again after a power
/// failure, so the layout is fixed. Offsets count bytes from the start of the head.
struct Header {
    std::uint32_t writeOffset;
    std::uint32_t readOffset;
    std::uint32_t beginOffset;
    std::uint32_t endOffset;
    std::uint32_t count; ///< Of entries.

    // What a recording goes on with after a restart.
    std::uint32_t fileNumber; ///< Of the record writer.
    std::uint32_t totalSamples;
    std::uint32_t reserved;
    std::uint32_t intermediateFileNumber;
};
static_assert(sizeof(Header) == 36);

} // namespace kora::KrData
