#pragma once

#include "JxCmp/Alarm/AlarmSystemAdapter.h"
#include "JxData/Config/ConfigCallback.h"
#include "JxData/Recorder/IDataRecorder.h"
#include "JxData/Recorder/LatchedAlarm.h"
#include "JxData/Recorder/RecordSaver.h"
#include "JxData/Timing/RuntimeCfg.h"
#include "Platform/Model/ServiceBase.h"

#include <optional>

namespace kora::KrData {

/// The core of one recorder block: samples the registered PVs into a buffer, and has idle time save it.
///
/// Its node owns it, and it works from its registration there on. Any context may use it as an
/// `IDataRecorder`; the rest is for the block's task. A queued job holds the recorder.
class DataRecorder final : public ServiceBase<IDataRecorder> {
public:
    /// What the block shows.
    struct Progress {
        CurrentFile file; ///< With `AutoSave` the record file, else the last export.
        std::uint32_t pvCount;
        std::uint32_t bufferUsed; ///< What the rows in the storage buffer take, in KiB.
        std::uint32_t totalSamples;
    };

    explicit DataRecorder(llvm::StringRef device) : ServiceBase(NAME), initialDevice_(device) {}

    void onRegistration(IRegistry* node) override;

    Status registerPv(PvRegisterable const& pv) override;
    void registerPv(IAsyncResult& result, PvRegisterable pv) override;
    void unregisterPv(Registrant registrant) override;
    void setLimits(DataRecorderLimits const& limits, std::string_view name) override;
    DataRecorderLimits::Status limitStatus(std::string_view name) override;
    LockedViewer dataViewer() override { return {state_->mutex, state_->viewer}; }

    // Settings. The first two are also for the deferred context.

    /// From now on a change of the section is read at once, and resets a recorder that is at rest.
    void setConfigService(IConfigService* service) { configCallback_->setConfigService(service); }
    void setRecordHeader(llvm::StringRef name, llvm::StringRef description);
    void setFileDevice(llvm::StringRef device);
    /// Comes before each `start`. See `RuntimeCfg` for the warnings.
    Status setTimePeriod(RecordMode mode, std::uint32_t milliseconds);
    std::uint32_t getTimePeriod() const { return timing_->getTimePeriod(); }

    // Recording.

    /// Records unless the answer is an error; `SAVE_INTERVAL_ADJUSTED` is the only warning. Without a
    /// reset since the last start, and with the same columns, it goes on with that recording. A record
    /// format that files could not be read back in gives `CONFIG_INVALID`, and the log names the setting.
    Status start();
    void stop();
    bool isRecording();
    /// Whether the last allowed file is full. Raises "RecordingCompleted".
    bool isRecordingDone();
    /// Lets the buffer take rows again, and begins a save interval. Without `keepData` the next rows
    /// also begin a new recording, unless one that a power failure has interrupted is still to go on.
    void reset(bool keepData);
    /// Carries out the removals that had to wait, unless they still must.
    void unregisterPendingPv();

    // Each takes a sample if recording, and if its own condition holds. A buffer that refuses the
    // sample gives `RECORDING_FAILED` and raises "RecordingAborted".
    Status logByTime();
    Status logByTrigger();
    Status logByValue();

    /// Whether a last value lies outside its limits. Raises and resets "LimitViolated".
    bool checkLimits();

    // Saving.

    /// Queues a save or an export; the caller keeps `result` alive until it has ended. Any answer but
    /// 0 leaves the result as it is. The record format is refused as by `start`.
    Status saveValues(IAsyncResult& result, bool exportData);
    /// True once in each save interval, with `AutoSave` and rows to save.
    bool savePending();
    /// Intermediate files wait to become a report.
    bool convertPending();
    /// The rows that wait to be saved.
    std::uint32_t getCurrentBufferEntries();
    Progress progress();

private:
    enum class Sampling {
        Always,
        OnChange,
    };

    [[nodiscard]] std::unique_lock<VN::Core::Mutex> lock_() { return std::unique_lock(state_->mutex); }
    SharedConfiguration loadConfiguration_() const;
    void reconfigure_(IConfigReader& reader);
    void beginAnew_();
    void followStorageRoom_();
    Status refuseRecordFormat_(char const* setting) const;
    Status record_(Sampling sampling);
    template <class Work>
    void runInIdleTime_(IAsyncResult& result, Work work);

    std::string const initialDevice_;
    AlarmSystemAdapter alarms_;
    // Under the state's lock.
    LatchedAlarm completed_{alarms_, 0, "RecordingCompleted"};
    LatchedAlarm aborted_{alarms_, 1, "RecordingAborted"};
    // The task's own.
    LatchedAlarm limitViolated_{alarms_, 2, "LimitViolated"};
    MsCounter samplingCounter_;
    std::uint32_t reckonedRoom_ = 0; ///< Of the storage buffer, that the save interval follows.

    // Made at the registration.
    std::optional<InfoProvider> info_;
    std::optional<RuntimeCfg> timing_;
    std::optional<RecorderState> state_;
    std::optional<RecordSaver> saver_;
    std::optional<ConfigCallback> configCallback_;
};

} // namespace kora::KrData
