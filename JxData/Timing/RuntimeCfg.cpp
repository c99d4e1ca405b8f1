/*
 * Fits the sampling period to the task's cycle, and the save interval to the sample buffer and the
 * text that one save may make. The cycle is looked up once, in the first `setTimePeriod`. Until
 * then cycle and period are 0, the longest interval comes out as 0 and `setSaveInterval` refuses,
 * so recording mode and period have to be set before the interval.
 */
#include "JxData/Timing/RuntimeCfg.h"

#include "JxCmp/Log/Log.h"
#include "JxData/StatusWords.h"
#include "Platform/Runtime/System.h"

#include <algorithm>

namespace kora::KrData {
namespace {

constexpr std::uint32_t MICROSECONDS_PER_MS = 1000;
constexpr std::uint32_t SHORTEST_REQUEST = 2;

/// One millisecond stands in for a cycle that the runtime does not tell.
std::uint32_t taskCycleTime()
{
    Runtime::RTInfoBlock block;
    bool const known = Runtime::callOnce(Runtime::RTInfo, block).isZero() && block.cycleTime != 0;
    return known ? block.cycleTime : MICROSECONDS_PER_MS;
}

/// The seconds that a save of so many PVs may take.
float minSaveInterval(std::uint32_t pvCount)
{
    struct Bound {
        std::uint32_t below;
        float seconds;
    };
    for (Bound const bound : {Bound{100, 2.66F}, Bound{600, 3.0F}, Bound{1000, 3.2F}, Bound{1500, 3.4F}})
        if (pvCount < bound.below)
            return bound.seconds;
    return 3.6F;
}

std::uint32_t wholeSeconds(float seconds)
{
    // Drops the fraction. The cap comes first because converting a float beyond the integer's
    // range is undefined.
    return static_cast<std::uint32_t>(std::min<double>(seconds, UINT32_MAX));
}

} // namespace

Status RuntimeCfg::setTimePeriod(std::uint32_t milliseconds)
{
    if (cycleTime_ == 0)
        cycleTime_ = taskCycleTime();
    // Rounds the cycle up to whole milliseconds: 2500 microseconds give 2499 / 1000 + 1 = 3, and
    // 2000 give 2.
    std::uint32_t const minimum = (cycleTime_ - 1) / MICROSECONDS_PER_MS + 1;
    period_ = std::max(milliseconds, minimum);

    Status status;
    // 0 leaves no remainder and needs its own test. In 32 bits the product would overflow from
    // 4294968 ms on.
    if (milliseconds == 0 || std::uint64_t{milliseconds} * MICROSECONDS_PER_MS % cycleTime_ != 0) {
        status = SAMPLING_TIME_NO_MULTIPLE;
        if (samplesByTime(mode_))
            Log::event(status, status, info_.node()).send();
    }
    return milliseconds < minimum ? SAMPLING_TIME_ADJUSTED : status;
}

Status RuntimeCfg::setSaveInterval(Load const& load, std::uint32_t requested)
{
    float const maximum = getMaxSaveInterval_(load);
    if (maximum < minSaveInterval(load.pvCount))
        return NO_SAVE_INTERVAL_POSSIBLE;

    // At least 2 here, as the lowest minimum is 2.66 s, so the clamp below gets a valid range.
    std::uint32_t const longest = wholeSeconds(maximum);
    saveIntervalBound_ = UINT32_MAX;
    if (requested == 0) {
        saveInterval_ = std::min(longest, MAX_SAVE_INTERVAL);
        return {};
    }
    saveInterval_ = std::clamp(requested, SHORTEST_REQUEST, longest);
    return saveInterval_ == requested ? Status{} : SAVE_INTERVAL_ADJUSTED;
}

void RuntimeCfg::boundSaveInterval(Load const& load)
{
    // `saveInterval_` stays as it is, so a later, larger bound brings the longer interval back.
    saveIntervalBound_ = std::max(wholeSeconds(getMaxSaveInterval_(load)), SHORTEST_REQUEST);
}

/// The seconds to reckon with between two samples. A trigger needs two cycles to rise again.
float RuntimeCfg::getTimePeriodForMode_() const
{
    float const cycle = static_cast<float>(cycleTime_) / 1000 / 1000;
    if (samplesByValue(mode_))
        return cycle;
    return samplesByTrigger(mode_) ? 2 * cycle : static_cast<float>(period_) / 1000;
}

float RuntimeCfg::getMaxSaveInterval_(Load const& load) const
{
    constexpr float BUFFER_MARGIN = 1.2F;
    constexpr float USABLE_TEXT = PLANNED_BATCH_TEXT - 0.3F * PLANNED_BATCH_TEXT;

    float const period = getTimePeriodForMode_();
    // With 0.1 s between samples, 12000 entries and rows of 10, the buffer fills in 120 s, or 100
    // s after the margin. By text, 700000 / (28 * 9 + 56) rows last about 227 s, so the buffer
    // decides.
    float const byBuffer =
        period * static_cast<float>(load.bufferEntries) / static_cast<float>(load.rowWidth) / BUFFER_MARGIN;
    float const byMemory = USABLE_TEXT / static_cast<float>(expectedRowText(load.rowWidth - 1)) * period;
    return std::min(byBuffer, byMemory);
}

} // namespace kora::KrData
