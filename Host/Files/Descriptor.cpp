/*
 * Owns one operating-system file number from the constructor's open to the destructor's close.
 * Reads and writes at explicit offsets share one loop, so neither depends on a file position. A
 * failed open leaves the number negative, and the destructor then closes nothing.
 */
#include "Host/Files/Descriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kora::Host {
namespace {

template <class Transfer, class Byte>
bool transferAll(Transfer transfer, int file, std::uint64_t offset, Byte* bytes, std::size_t length)
{
    // One call may move fewer bytes than asked: of 100 wanted, if 60 move, the next round asks for
    // 40 at `offset` + 60. An interrupted call is repeated; 0 bytes, as at the file's end, gives
    // false though earlier bytes have moved.
    for (std::size_t done = 0; done < length;) {
        ssize_t const moved = transfer(file, bytes + done, length - done, static_cast<off_t>(offset + done));
        if (moved > 0)
            done += moved;
        else if (moved == 0 || errno != EINTR)
            return false;
    }
    return true;
}

} // namespace

Descriptor::Descriptor(std::filesystem::path const& path, int flags)
    : number_(open(path.c_str(), O_RDWR | O_CLOEXEC | flags, 0666))
{
}

Descriptor::~Descriptor()
{
    if (number_ >= 0)
        close(number_);
}

bool Descriptor::read(std::uint64_t offset, void* destination, std::size_t length) const
{
    return transferAll(pread, number_, offset, static_cast<std::byte*>(destination), length);
}

bool Descriptor::write(std::uint64_t offset, void const* source, std::size_t length) const
{
    return transferAll(pwrite, number_, offset, static_cast<std::byte const*>(source), length);
}

void Descriptor::setDate(timespec const& date) const
{
    timespec const times[] = {date, date};
    futimens(number_, times);
}

std::shared_ptr<std::byte> Descriptor::map(std::size_t size) const
{
    // With its blocks allocated, a full disk cannot turn a later store into a signal.
    if (posix_fallocate(number_, 0, static_cast<off_t>(size)) != 0)
        return nullptr;
    void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, number_, 0);
    if (memory == MAP_FAILED)
        return nullptr;
    // The mapping holds after the descriptor is closed, so the pointer may outlive this object.
    return {static_cast<std::byte*>(memory), [size](std::byte* start) { munmap(start, size); }};
}

} // namespace kora::Host
