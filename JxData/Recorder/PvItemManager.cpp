#include "JxData/Recorder/PvItemManager.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace kora::KrData {

using LimitStatus = DataRecorderLimits::Status;

PvItemManager::PvItemManager(Fifo& storage, Fifo& view) : storage_(storage), view_(view)
{
    followColumns_();
}

void PvItemManager::removePending()
{
    if (pendingRemovals_.empty())
        return;
    std::sort(pendingRemovals_.begin(), pendingRemovals_.end(), std::less{});
    if (collection_.remove(pendingRemovals_))
        followColumns_();
    pendingRemovals_.clear();
}

Status PvItemManager::add(Columns columns)
{
    removePending();
    Status const status = collection_.add(std::move(columns));
    if (!status.isNegative())
        followColumns_();
    return status;
}

void PvItemManager::followColumns_()
{
    std::uint32_t const width = collection_.rowWidth();
    current_.resize(width);
    previous_.resize(width);
    columnsChanged_ = started_;
    if (holdsRestoredRows_())
        storage_.adoptRowWidth(columnsFitRestoredRows_() ? width : 0);
    else
        storage_.resizeMaxEntries(width);
    view_.assign(storage_);
}

/// Two rows tell: with other columns, a time stamp is missing where one belongs, or stands among values.
bool PvItemManager::columnsFitRestoredRows_() const
{
    std::uint32_t const width = collection_.rowWidth();
    for (std::uint32_t const rowStart : {0U, width}) {
        for (auto const& column : collection_.data()) {
            std::uint32_t const first = rowStart + column->firstEntry();
            std::uint32_t const end = std::min(first + column->numeric().width(), storage_.count());
            for (std::uint32_t entry = first; entry < end; ++entry)
                if (!column->numeric().canHold(storage_.getEntry(entry)))
                    return false;
        }
    }
    return pvCount() > 0;
}

PvItemManager::Start PvItemManager::start()
{
    Start outcome = std::exchange(columnsChanged_, false) ? Start::OtherColumns : Start::SameColumns;
    if (holdsRestoredRows_() && storage_.rowCount() == 0 && pvCount() > 0) {
        storage_.resizeMaxEntries(collection_.rowWidth());
        outcome = Start::RestoredRowsDropped;
    }
    started_ = started_ || pvCount() > 0;
    view_.resizeMaxEntries(collection_.rowWidth());
    hasPrevious_ = false;
    // Until the first sample, limits are held against the values at the start.
    collection_.restart(current_.data());
    return outcome;
}

bool PvItemManager::hasChanged()
{
    bool const changed = std::exchange(hasPrevious_, true) &&
                         !std::equal(current_.begin() + 1, current_.end(), previous_.begin() + 1);
    previous_ = current_;
    return changed;
}

bool PvItemManager::push()
{
    if (!storage_.push(current_))
        return false;
    // A row that will be saved is recorded, whether or not the screens have memory for it.
    view_.push(current_);
    return true;
}

void PvItemManager::setLimits(DataRecorderLimits const& limits, std::string_view name)
{
    if (ProcessVariable* column = collection_.find(name)) {
        column->setLimits(limits);
        hasLimits_ = true;
    }
}

LimitStatus PvItemManager::limitStatus(std::string_view name) const
{
    ProcessVariable const* column = collection_.find(name);
    return column ? column->limitStatus(current_) : LimitStatus::NoLimits;
}

PvItemManager::LimitSummary PvItemManager::checkLimits() const
{
    LimitSummary summary;
    if (!hasLimits_)
        return summary;
    for (auto const& column : collection_.data()) {
        LimitStatus const status = column->limitStatus(current_);
        summary.violated |= status == LimitStatus::UpperViolated || status == LimitStatus::LowerViolated;
        summary.invalid |= status == LimitStatus::Invalid;
    }
    return summary;
}

} // namespace kora::KrData
