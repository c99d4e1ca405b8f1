#pragma once

#include "JxData/Buffer/BufferObject.h"

#include <string>
#include <string_view>

namespace kora::KrData {

/// An owner's remanent memory: one of the data objects "krdata$0" to "krdata$z", which begins with an
/// identifier and the owner's name. The destructor deletes it, so only a power failure leaves it behind.
class SramDataBuffer {
public:
    explicit SramDataBuffer(std::string_view owner);
    ~SramDataBuffer() { exit(); }
    SramDataBuffer(SramDataBuffer const&) = delete;
    SramDataBuffer& operator=(SramDataBuffer const&) = delete;

    /// Takes up the owner's object, if there is one.
    bool findBuffer();
    /// Makes an object with `size` bytes of zeros, under the first name that is free.
    Status createBuffer(std::size_t size);
    /// Deletes the object, if there is one.
    Status exit();

    /// What follows the owner's name, aligned to 4 bytes. Empty without an object.
    std::span<std::byte> memory() const;

private:
    std::size_t getHeaderLen_() const;

    std::string head_; ///< The identifier, the owner's name and its terminator.
    BufferObject object_;
};

} // namespace kora::KrData
