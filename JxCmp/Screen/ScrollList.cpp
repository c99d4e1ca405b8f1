#include "JxCmp/Screen/ScrollList.h"

#include <algorithm>
#include <optional>

namespace kora {
namespace {

constexpr int WHOLE = 100;

/// Writes only to a button that is pressed, so that no press is lost to a concurrent HMI.
bool take(KrBool& button)
{
    if (!button)
        return false;
    button = false;
    return true;
}

} // namespace

void ScrollList::rewind()
{
    first_ = 0;
    chosenCursor_ = 0;
    dirty_ = true;
}

bool ScrollList::update(std::uint32_t count, Buttons const& buttons)
{
    return (count != count_ && takeCount_(count)) || takeButtons_(buttons);
}

void ScrollList::moveCursorToEdge(Buttons const& buttons, std::uint32_t size, std::uint32_t window)
{
    std::uint32_t const lowerEdge = std::min(size_, size) - window - 1;
    if (buttons.stepForward)
        cursor_ = std::max(cursor_, lowerEdge);
    if (buttons.stepBack)
        cursor_ = cursor_ > window ? window : 0;
    if (buttons.pageForward)
        cursor_ = std::max(cursor_, lowerEdge);
    if (buttons.pageBack)
        cursor_ = std::min(cursor_, window);
}

std::uint32_t ScrollList::lastSlot() const
{
    return count_ == 0 ? 0 : static_cast<std::uint32_t>(std::min<std::int64_t>(size_, count_ - first_) - 1);
}

bool ScrollList::takeCount_(std::uint32_t count)
{
    count_ = count;
    bool const beyondEnd = first_ > lastFirst_();
    if (beyondEnd)
        first_ = lastFirst_();
    updateRanges_();
    cursor_ = std::min(cursor_, lastSlot());
    return beyondEnd;
}

bool ScrollList::takeButtons_(Buttons const& buttons)
{
    std::int64_t const page = std::int64_t{size_} - window_ - 1;
    auto const lowerEdge = static_cast<std::uint32_t>(page);
    std::int64_t first = first_;
    std::optional<std::uint32_t> cursor;

    auto const back = [&](std::uint32_t withinPage, std::int64_t items) {
        if (cursor_ > window_) {
            cursor = withinPage;
        } else if (first > 0) {
            first -= items;
            cursor = cursor_;
        } else if (cursor_ != 0) {
            cursor = 0;
        }
    };
    auto const forward = [&](std::uint32_t withinPage, std::int64_t items) {
        if (cursor_ < lowerEdge) {
            cursor = withinPage;
        } else if (first < count_ - size_) {
            first += items;
            cursor = cursor_;
        } else if (cursor_ < size_ - 1) {
            cursor = cursor_ + 1;
        }
    };
    if (take(buttons.pageBack))
        back(window_, page);
    if (take(buttons.stepBack))
        back(cursor_ - 1, 1);
    if (take(buttons.pageForward))
        forward(lowerEdge, page);
    if (take(buttons.stepForward))
        forward(cursor_ + 1, 1);

    if (cursor)
        chosenCursor_ = std::min(*cursor, lastSlot());
    bool const changed = first != first_ || dirty_;
    if (changed) {
        first_ = std::clamp<std::int64_t>(first, 0, lastFirst_());
        dirty_ = false;
        updateRanges_();
    }
    if (changed || cursor)
        cursor_ = chosenCursor_;
    return changed;
}

void ScrollList::updateRanges_()
{
    if (count_ == 0) {
        rangeStart_ = WHOLE;
        rangeEnd_ = 0;
        return;
    }
    std::int64_t const fromFirst = count_ - first_;
    std::int64_t const belowPage = std::max<std::int64_t>(fromFirst - size_, 0);
    rangeStart_ = static_cast<float>(static_cast<double>(belowPage * WHOLE) / static_cast<double>(count_));
    rangeEnd_ = first_ == 0 ? WHOLE : static_cast<float>(fromFirst * WHOLE) / static_cast<float>(count_);
}

std::int64_t ScrollList::lastFirst_() const
{
    return std::max<std::int64_t>(count_ - size_, 0);
}

} // namespace kora
