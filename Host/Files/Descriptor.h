#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <utility>

namespace kora::Host {

/// An open file of the operating system, or none.
class Descriptor {
public:
    /// Opens for reading and writing, with further `open` flags. After a failure `errno` tells why.
    explicit Descriptor(std::filesystem::path const& path, int flags = 0);
    Descriptor(Descriptor&& other) noexcept : number_(std::exchange(other.number_, -1)) {}
    ~Descriptor();

    explicit operator bool() const { return number_ >= 0; }
    int number() const { return number_; }

    // Each answers whether it moved all `length` bytes.
    bool read(std::uint64_t offset, void* destination, std::size_t length) const;
    bool write(std::uint64_t offset, void const* source, std::size_t length) const;
    /// Gives the file this date of its last access and change.
    void setDate(timespec const& date) const;

    /// The file's first bytes as memory whose changes outlive the process; null on failure. The
    /// file grows to that size if need be.
    std::shared_ptr<std::byte> map(std::size_t size) const;

private:
    int number_;
};

} // namespace kora::Host
