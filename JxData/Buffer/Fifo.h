#pragma once

#include "JxData/Buffer/Header.h"
#include "JxData/Values/IecType.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace kora::KrData {

/// A ring of rows, oldest first, in a block that carries its own head and may outlive a power failure.
///
/// Rows go in and out whole. Wherever the power fails, `recover` finds every row whose `push` had
/// returned and that was neither dropped nor removed, and no torn one.
///
/// The buffer holds no lock; its owner guards every call. The recording side appends (`push`, which
/// also brings the ring to its configured size); the saving side reads by index (`row`, `getEntry`)
/// and removes only rows that it has written (`popBefore`). The other changes lay the ring out anew.
/// No call waits or allocates.
class Fifo {
public:
    /// Numbers the rows in the order of their arrival; a row keeps its number.
    using Sequence = std::uint64_t;

    /// Mends the head that a power failure left. Answers false when it is none of a ring in this block.
    static bool recover(std::span<std::byte> block);
    /// Whether the recovered ring in `block` can take the size of a new one in `size` bytes where it is,
    /// as pushes bring it there (see the constructor). Not when the block is smaller, and not when rows
    /// run round the end of a ring that may be smaller than a new one would be for them. Blocks are laid
    /// out in whole steps of `sizeStep` bytes.
    static bool reachesInPlace(std::span<std::byte const> block, std::size_t size, std::size_t sizeStep);

    /// The same ring with its rows in one piece from the begin, and its size and the recorder's words.
    struct InOnePiece {
        Header head;
        /// Oldest first, to follow the head.
        std::array<std::span<std::byte const>, 2> entries;
    };
    /// Of the recovered ring in `block`, which stays as it is.
    static InOnePiece inOnePiece(std::span<std::byte const> block);

    /// `block` is aligned to 4 bytes and holds zeros or a recovered ring; a new ring takes up to
    /// `sizeLimit` bytes of it. A recovered ring of another size keeps all its rows, and pushes bring it
    /// to that size, down or up, by moving its end and without moving a row: once it is empty, or once
    /// its rows lie in one piece and the row to come fits below the new end. A block too small for
    /// the head gives a buffer that refuses every row.
    Fifo(std::span<std::byte> block, std::size_t sizeLimit);
    Fifo(Fifo const&) = delete;
    Fifo& operator=(Fifo const&) = delete;

    /// Empties the buffer and lays it out for rows of `width` entries.
    void resizeMaxEntries(std::uint32_t width);
    /// Takes the stored entries as rows of `width`, without a last one that is incomplete. Where the
    /// ring was not laid out for that width, and for 0, they stay but make no rows, and none is taken.
    bool adoptRowWidth(std::uint32_t width);

    /// A full buffer drops its oldest row. False while locked, or when no row of this width fits.
    bool push(Row row);
    /// Removes the rows before `end` that are still there.
    void popBefore(Sequence end);
    /// Replaces the content by the newest rows of `other`, as many as fit.
    void assign(Fifo const& other);
    /// Empties the buffer, and zeroes the recorder's words in the head.
    void clear();

    void lock() { locked_ = true; }
    void unlock() { locked_ = false; }

    std::uint32_t rowCount() const { return width_ == 0 ? 0 : head_.count / width_; }
    Sequence oldest() const { return oldest_; }
    Sequence next() const { return oldest_ + rowCount(); }
    /// `index` counts from the oldest and lies below `rowCount()`. Valid until the next change.
    Row row(std::uint32_t index) const { return {&getEntry(index * width_), width_}; }

    // In entries.
    std::uint32_t count() const { return head_.count; }
    std::uint32_t capacity() const { return capacity_; }
    std::uint32_t getMaxEntries() const;
    /// What the ring holds before it drops a row, until a push or a new layout changes its size: the
    /// capacity, or its present size while that is smaller than the one it is brought to.
    std::uint32_t room() const;
    /// `index` lies below `count()`.
    IecType::Value const& getEntry(std::uint32_t index) const;

    /// The offsets and the count in it are the buffer's own.
    Header& header() { return head_; }

private:
    bool isFull_() const { return head_.count == getMaxEntries(); }
    void takeConfiguredSize_();
    void pop_(std::uint32_t rows);
    std::uint32_t endFor_(std::uint32_t width) const;
    std::uint32_t advanced_(std::uint32_t offset, std::uint32_t entries) const;

    Header spareHead_{}; ///< Serves where the block has no room for one.
    std::byte* const block_;
    Header& head_;
    std::uint32_t const capacity_;
    std::uint32_t width_ = 0;
    Sequence oldest_ = 0;
    bool locked_ = false;
};

} // namespace kora::KrData
