#pragma once

#include "JxData/Buffer/BufferObject.h"

#include <string>
#include <string_view>

namespace kora::KrData {

/// An owner's remanent memory: one of the data objects "krdata$0" to "krdata$z", which begins with an
/// identifier and the owner's name. The destructor deletes it, so only a power failure leaves it behind.
///
/// An object is made whole before it is the owner's: its identifier is written last. So what a power
/// failure leaves while one is made is an object whose identifier is still 0 and whose owner is this one
/// or not yet written, or, once a replacement is whole, two objects of the owner that hold the same.
/// Objects are made and found only in the deferred context, one owner at a time.
class SramDataBuffer {
public:
    /// Bytes to go at an offset of the user area.
    struct Piece {
        std::size_t offset;
        std::span<std::byte const> bytes;
    };

    explicit SramDataBuffer(std::string_view owner);
    ~SramDataBuffer() { exit(); }
    SramDataBuffer(SramDataBuffer const&) = delete;
    SramDataBuffer& operator=(SramDataBuffer const&) = delete;

    /// Takes up the owner's object, if there is one. On the way it removes every object of the prefix
    /// that is still unfinished and names this owner or none, and, of two of the owner, the one with the
    /// fewer samples, or else the smaller. Answers the first failure to remove one.
    Status findBuffer();
    /// Makes an object with `size` bytes of zeros, under the first name that is free.
    Status createBuffer(std::size_t size);
    /// Makes an object of `size` bytes that holds `content`, and then deletes the one in use. On a
    /// failure the one in use stays in use, and the new one goes again.
    Status replaceBuffer(std::size_t size, std::span<Piece const> content);
    /// Deletes the object, if there is one.
    Status exit();

    bool hasObject() const { return !object_.memory().empty(); }
    /// What follows the owner's name, aligned to 4 bytes. Empty without an object, and may be empty with one.
    std::span<std::byte> memory() const;

private:
    Status make_(std::size_t size, std::span<Piece const> content, BufferObject& made) const;
    bool isOwnedOrUnowned_(BufferObject const& object) const;
    std::size_t getHeaderLen_() const;
    std::span<std::byte> userArea_(BufferObject const& object) const;

    std::string head_; ///< The identifier, the owner's name and its terminator.
    BufferObject object_;
};

} // namespace kora::KrData
