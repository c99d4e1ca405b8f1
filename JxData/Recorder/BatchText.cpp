#include "JxData/Recorder/BatchText.h"

#include "JxData/Timing/RuntimeCfg.h"
#include "Platform/Runtime/System.h"

#include <algorithm>
#include <new>

namespace kora::KrData {
namespace {

constexpr std::size_t SMALLEST_ESTIMATE = 100'000;
constexpr std::size_t UNTOUCHED_MEMORY = 1'500'000;
constexpr double HEADROOM = 1.3;

std::size_t freeDram()
{
    Runtime::MEMInfoBlock block;
    Runtime::callOnce(Runtime::MEMInfo, block);
    return block.freeDram;
}

/// At most the planned text of a batch.
std::size_t withHeadroom(double bytes)
{
    return static_cast<std::size_t>(std::min<double>(bytes * HEADROOM, PLANNED_BATCH_TEXT));
}

} // namespace

bool BatchText::reserve(std::uint32_t rows, std::uint32_t rowWidth)
{
    text_.clear();
    if (!estimate_)
        reserveFirst_(rows, rowWidth);
    if (text_.capacity() > *estimate_)
        return true;

    auto const need = static_cast<std::size_t>(static_cast<double>(*estimate_) * HEADROOM);
    return freeDram() > need + UNTOUCHED_MEMORY && makeRoom_(need);
}

void BatchText::reserveFirst_(std::uint32_t rows, std::uint32_t rowWidth)
{
    std::size_t const available = freeDram();
    std::size_t const expected = withHeadroom(static_cast<double>(expectedRowText(rowWidth) * rows));
    estimate_ = std::min(std::max(expected, SMALLEST_ESTIMATE), available / 3);
    if (available >= *estimate_ + UNTOUCHED_MEMORY && makeRoom_(*estimate_))
        reservedRows_ = std::max(rows, reservedRows_);
}

/// The old room goes first, as a string that grows takes twice what it had.
bool BatchText::makeRoom_(std::size_t bytes)
{
    text_.shrink_to_fit();
    try {
        text_.reserve(bytes);
        return true;
    } catch (std::bad_alloc const&) {
        return false;
    }
}

void BatchText::finish()
{
    estimate_ = withHeadroom(static_cast<double>(text_.size()));
}

} // namespace kora::KrData
