#pragma once

#include "Platform/IecTypes.h"

#include <cstdint>

namespace kora {

/// A window of slots over a list of items, with a cursor that four buttons move. The window scrolls
/// when the cursor comes within the scroll window of an edge. Only the block's task uses it.
///
/// Size and scroll window come from an HMI, and no values of them can put the window off the list.
class ScrollList {
public:
    /// The HMI's own buttons. Each is reset as it is taken up.
    struct Buttons {
        KrBool& pageBack;
        KrBool& stepBack;
        KrBool& pageForward;
        KrBool& stepForward;
    };

    ScrollList() = default;
    ScrollList(std::uint32_t size, std::uint32_t window) : size_(size), window_(window) {}

    /// Goes back to the top; the next `update` answers true.
    void rewind();
    /// Follows the list's length, then the buttons. Answers whether the slots have to be filled anew.
    bool update(std::uint32_t count, Buttons const& buttons);
    /// For a cursor that is not shown: puts it where the pressed buttons scroll at once. `size` and
    /// `window` are the HMI's current ones.
    void moveCursorToEdge(Buttons const& buttons, std::uint32_t size, std::uint32_t window);

    std::uint32_t size() const { return size_; }
    std::uint32_t count() const { return static_cast<std::uint32_t>(count_); }
    /// The item in the first slot.
    std::uint32_t first() const { return static_cast<std::uint32_t>(first_); }
    std::uint32_t cursor() const { return cursor_; }
    void setCursor(std::uint32_t slot) { cursor_ = slot; }
    std::uint32_t lastSlot() const;

    // The scroll bar, in percent: 100 is the top of the list, so the start lies below the end.
    float rangeStart() const { return rangeStart_; }
    float rangeEnd() const { return rangeEnd_; }

private:
    /// Answers whether the window had to move.
    bool takeCount_(std::uint32_t count);
    bool takeButtons_(Buttons const& buttons);
    void updateRanges_();
    std::int64_t lastFirst_() const;

    std::uint32_t size_ = 0;
    std::uint32_t window_ = 0;
    std::int64_t count_ = 0;
    std::int64_t first_ = 0;
    std::uint32_t cursor_ = 0;
    std::uint32_t chosenCursor_ = 0; ///< Where the buttons last put it.
    bool dirty_ = true;
    float rangeStart_ = 0;
    float rangeEnd_ = 0;
};

} // namespace kora
