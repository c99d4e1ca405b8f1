#pragma once

#include "JxData/InfoProvider.h"
#include "JxData/Timing/RecordMode.h"
#include "Platform/Status.h"

#include <algorithm>
#include <cstdint>

namespace kora::KrData {

/// The bytes of text that a row with this many columns is expected to take.
constexpr std::uint64_t expectedRowText(std::uint64_t columns)
{
    return 28 * columns + 56;
}

/// The most text that one save is planned to take, in bytes.
inline constexpr std::uint32_t PLANNED_BATCH_TEXT = 1'000'000;

/// The sampling period and the save interval in force. Only the recording task uses it.
class RuntimeCfg {
public:
    /// In seconds. A longer one has to be asked for.
    static constexpr std::uint32_t MAX_SAVE_INTERVAL = 3600;

    /// What the save interval has to cope with.
    struct Load {
        std::uint32_t pvCount;
        std::uint32_t rowWidth; ///< In entries, with the time stamp.
        std::uint32_t bufferEntries;
    };

    explicit RuntimeCfg(InfoProvider const& info) : info_(info) {}

    void setRecordingMode(RecordMode mode) { mode_ = mode; }

    /// The period becomes at least one cycle of the calling task, with `SAMPLING_TIME_ADJUSTED`. One that
    /// is no multiple of the cycle is kept, with `SAMPLING_TIME_NO_MULTIPLE`.
    Status setTimePeriod(std::uint32_t milliseconds);
    std::uint32_t getTimePeriod() const { return period_; }

    /// `requested` is in seconds; 0 asks for the longest. Answers `SAVE_INTERVAL_ADJUSTED` when another
    /// is taken, and `NO_SAVE_INTERVAL_POSSIBLE`, changing nothing, when saving cannot keep up. The
    /// interval taken lifts any bound.
    Status setSaveInterval(Load const& load, std::uint32_t requested);
    /// Until the next call of either, the interval in force is at most what `load` allows, and no shorter
    /// than a request may be; one with the buffer that the interval was set for lifts the bound.
    void boundSaveInterval(Load const& load);
    /// In force.
    std::uint32_t getSaveInterval() const { return std::min(saveInterval_, saveIntervalBound_); }

private:
    float getTimePeriodForMode_() const;
    float getMaxSaveInterval_(Load const& load) const;

    InfoProvider const& info_;
    RecordMode mode_ = RecordMode::Time;
    std::uint32_t cycleTime_ = 0; ///< In microseconds; taken once.
    std::uint32_t period_ = 0;
    std::uint32_t saveInterval_ = 0;
    std::uint32_t saveIntervalBound_ = UINT32_MAX;
};

} // namespace kora::KrData
