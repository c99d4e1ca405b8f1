#pragma once

#include "JxData/Files/FileConcept.h"
#include "JxData/Recorder/BatchText.h"
#include "JxData/Recorder/RecorderState.h"
#include "JxData/Values/TextFormat.h"

namespace kora::KrData {

/// Brings the rows of the storage buffer into files, while the recording goes on.
///
/// The recorder's setup makes it; then only idle time uses it. Each job works on copies of the
/// settings, and leaves what became of the files in the shared state.
class RecordSaver {
public:
    RecordSaver(RecorderState& state, InfoProvider const& info);

    /// A save writes the rows and removes them. A failure removes none, and the next save takes the same.
    /// When the last allowed file is full, it clears the buffer and stops the recording.
    ///
    /// An export writes the rows into a file of their own, and leaves them in the buffer.
    Status run(bool exportData);

private:
    class Job;
    using Sequence = Fifo::Sequence;

    Status saveIdle_();
    Status exportIdle_();
    void takeSettings_();
    TextFormat cellFormat_() const;
    Sequence formatBatch_(Sequence begin, Sequence end);
    Row copyRows_(Sequence& next, Sequence end);
    Status write_(IStorageWriter& writer);
    Status convert_(bool exportData, bool force);
    void publish_();

    RecorderState& state_;
    InfoProvider const& info_;
    RecorderConfiguration config_;
    std::string device_;
    FileConcept files_;

    std::string header_;
    std::string descriptions_;
    BatchText batch_;
    std::vector<IecType::Value> rows_; ///< The few being formatted.
    Sequence failedEnd_ = 0;           ///< Of the last batch that could not be written.
};

} // namespace kora::KrData
