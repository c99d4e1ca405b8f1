// The offsets say which entries are stored. The count only tells an empty ring from a full one, and
// never claims more than the offsets do: it is lowered before the read offset moves, and raised after
// the write offset has moved past a complete row.

#include "JxData/Buffer/Fifo.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <numeric>

namespace kora::KrData {
namespace {

constexpr std::uint32_t ENTRY_SIZE = sizeof(IecType::Value);
constexpr std::uint32_t BEGIN = sizeof(Header);
/// Twice an offset still fits into a word.
constexpr std::size_t LARGEST_BLOCK = INT32_MAX;

/// Reaches memory after every earlier store and before every later one.
void storeInOrder(std::uint32_t& word, std::uint32_t value)
{
    std::atomic_ref(word).store(value, std::memory_order_release);
    std::atomic_signal_fence(std::memory_order_seq_cst);
}

std::uint32_t entriesIn(std::size_t blockSize)
{
    return static_cast<std::uint32_t>(std::clamp<std::size_t>(blockSize, BEGIN, LARGEST_BLOCK) - BEGIN) /
           ENTRY_SIZE;
}

bool isEntryBoundary(std::uint32_t offset)
{
    return offset >= BEGIN && (offset - BEGIN) % ENTRY_SIZE == 0;
}

std::uint32_t entryIndex(std::uint32_t offset)
{
    return (offset - BEGIN) / ENTRY_SIZE;
}

/// Some rows lie from the read offset to the end, and the others from the begin to the write offset.
bool runsRoundItsEnd(Header const& head)
{
    return head.count != 0 && head.readOffset >= head.writeOffset && head.writeOffset != BEGIN;
}

/// Whether the ring would be larger at `capacity` entries, laid out for its rows. Their width is not
/// stored, but it divides the ring's size and the places of both offsets. A ring is laid out in a block
/// of whole steps of `sizeStep` bytes, with less than a row of room beyond its end; so no width up to
/// the room that the smallest such block leaves can be its own.
bool mayGrow(Header const& head, std::uint32_t capacity, std::size_t sizeStep)
{
    std::uint32_t const size = entryIndex(head.endOffset);
    if (capacity <= size)
        return false;
    std::uint32_t const widths =
        std::gcd(size, std::gcd(entryIndex(head.readOffset), entryIndex(head.writeOffset)));
    std::size_t const smallestBlock = (std::size_t{head.endOffset} + sizeStep - 1) / sizeStep * sizeStep;
    std::uint32_t const leastRoomLeft = entriesIn(smallestBlock) - size;
    auto const couldGrow = [&](std::uint32_t width) {
        return leastRoomLeft < width && width <= capacity - size;
    };
    for (std::uint32_t width = 1; width <= widths / width; ++width)
        if (widths % width == 0 && (couldGrow(width) || couldGrow(widths / width)))
            return true;
    return false;
}

} // namespace

bool Fifo::recover(std::span<std::byte> block)
{
    if (block.size() < BEGIN)
        return false;
    auto& head = *reinterpret_cast<Header*>(block.data());
    if (head.beginOffset != BEGIN || !isEntryBoundary(head.endOffset) ||
        head.endOffset > std::min(block.size(), LARGEST_BLOCK))
        return false;
    if (head.count == 0)
        return true;
    if (!isEntryBoundary(head.readOffset) || head.readOffset >= head.endOffset ||
        !isEntryBoundary(head.writeOffset) || head.writeOffset > head.endOffset)
        return false;
    // The ring was growing: its rows end where it ended before.
    if (head.writeOffset == head.endOffset)
        storeInOrder(head.writeOffset, BEGIN);

    std::uint32_t const wrap = head.writeOffset > head.readOffset ? 0 : head.endOffset - BEGIN;
    std::uint32_t const stored = (head.writeOffset + wrap - head.readOffset) / ENTRY_SIZE;
    if (head.count > stored)
        return false;
    storeInOrder(head.count, stored);
    return true;
}

bool Fifo::reachesInPlace(std::span<std::byte const> block, std::size_t size, std::size_t sizeStep)
{
    if (block.size() < size)
        return false;
    auto const& head = *reinterpret_cast<Header const*>(block.data());
    return !runsRoundItsEnd(head) || !mayGrow(head, entriesIn(size), sizeStep);
}

Fifo::InOnePiece Fifo::inOnePiece(std::span<std::byte const> block)
{
    auto const& head = *reinterpret_cast<Header const*>(block.data());
    InOnePiece carried{.head = head, .entries = {}};
    std::size_t const bytes = std::size_t{head.count} * ENTRY_SIZE;
    if (bytes != 0) {
        std::size_t const first = std::min<std::size_t>(bytes, head.endOffset - head.readOffset);
        carried.entries = {block.subspan(head.readOffset, first), block.subspan(BEGIN, bytes - first)};
    }
    carried.head.readOffset = BEGIN;
    carried.head.writeOffset = BEGIN + static_cast<std::uint32_t>(bytes);
    if (carried.head.writeOffset == head.endOffset)
        carried.head.writeOffset = BEGIN;
    return carried;
}

Fifo::Fifo(std::span<std::byte> block, std::size_t sizeLimit)
    : block_(block.data()), head_(block.size() < BEGIN ? spareHead_ : *reinterpret_cast<Header*>(block_)),
      capacity_(entriesIn(std::min(block.size(), sizeLimit)))
{
    if (head_.count == 0)
        resizeMaxEntries(1);
}

void Fifo::resizeMaxEntries(std::uint32_t width)
{
    oldest_ = next();
    width_ = width;
    storeInOrder(head_.count, 0);
    storeInOrder(head_.readOffset, BEGIN);
    storeInOrder(head_.writeOffset, BEGIN);
    storeInOrder(head_.beginOffset, BEGIN);
    storeInOrder(head_.endOffset, endFor_(width));
}

bool Fifo::adoptRowWidth(std::uint32_t width)
{
    bool const fits = width != 0 && head_.count >= width && getMaxEntries() % width == 0 &&
                      (head_.readOffset - BEGIN) / ENTRY_SIZE % width == 0;
    width_ = fits ? width : 0;
    if (fits) {
        storeInOrder(head_.count, rowCount() * width);
        storeInOrder(head_.writeOffset, advanced_(head_.readOffset, head_.count));
    }
    return fits;
}

bool Fifo::push(Row row)
{
    if (locked_ || row.size() != width_)
        return false;
    takeConfiguredSize_();
    if (width_ > getMaxEntries())
        return false;
    if (isFull_())
        pop_(1);
    std::memcpy(block_ + head_.writeOffset, row.data(), row.size_bytes());
    storeInOrder(head_.writeOffset, advanced_(head_.writeOffset, width_));
    storeInOrder(head_.count, head_.count + width_);
    return true;
}

/// Rows in one piece lie below the old end and the new one alike, so moving the end moves no row. Rows
/// that end at the old end first take it as their write offset, which `recover` understands.
void Fifo::takeConfiguredSize_()
{
    if (width_ == 0)
        return;
    std::uint32_t const end = endFor_(width_);
    if (head_.endOffset == end)
        return;
    if (head_.count == 0)
        return resizeMaxEntries(width_);
    if (runsRoundItsEnd(head_))
        return;
    std::uint32_t const rowsEnd = head_.writeOffset == BEGIN ? head_.endOffset : head_.writeOffset;
    if (rowsEnd + width_ * ENTRY_SIZE > end)
        return;
    storeInOrder(head_.writeOffset, rowsEnd);
    storeInOrder(head_.endOffset, end);
}

void Fifo::popBefore(Sequence end)
{
    if (end > oldest_)
        pop_(static_cast<std::uint32_t>(std::min(end, next()) - oldest_));
}

void Fifo::pop_(std::uint32_t rows)
{
    storeInOrder(head_.count, head_.count - rows * width_);
    storeInOrder(head_.readOffset, advanced_(head_.readOffset, rows * width_));
    oldest_ += rows;
}

void Fifo::assign(Fifo const& other)
{
    resizeMaxEntries(std::max(other.width_, 1U));
    for (std::uint32_t index = 0; index < other.rowCount(); ++index)
        push(other.row(index));
}

void Fifo::clear()
{
    resizeMaxEntries(std::max(width_, 1U));
    head_.fileNumber = head_.totalSamples = head_.reserved = head_.intermediateFileNumber = 0;
}

std::uint32_t Fifo::getMaxEntries() const
{
    return (head_.endOffset - BEGIN) / ENTRY_SIZE;
}

std::uint32_t Fifo::room() const
{
    std::uint32_t const configured = width_ == 0 ? capacity_ : (endFor_(width_) - BEGIN) / ENTRY_SIZE;
    return head_.count != 0 && getMaxEntries() < configured ? getMaxEntries() : capacity_;
}

IecType::Value const& Fifo::getEntry(std::uint32_t index) const
{
    return *reinterpret_cast<IecType::Value const*>(block_ + advanced_(head_.readOffset, index));
}

/// Where a ring of rows of `width` that fills the capacity ends.
std::uint32_t Fifo::endFor_(std::uint32_t width) const
{
    return BEGIN + capacity_ / width * width * ENTRY_SIZE;
}

std::uint32_t Fifo::advanced_(std::uint32_t offset, std::uint32_t entries) const
{
    offset += entries * ENTRY_SIZE;
    return offset < head_.endOffset ? offset : offset - (head_.endOffset - BEGIN);
}

} // namespace kora::KrData
