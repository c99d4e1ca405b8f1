#pragma once

#include "JxData/Buffer/Header.h"
#include "JxData/Config/RecorderConfiguration.h"
#include "JxData/Files/IStorageWriter.h"
#include "JxData/InfoProvider.h"

#include <memory>

namespace kora::KrData {

/// All the files of one recorder: its writers, and their roles under the file type in force.
///
/// Nothing here or in the writers is guarded, and any call may wait for the device. One context uses
/// them at a time: the recorder's setup, and then only its idle-time jobs. The configuration and the
/// device name outlive it; they may change between jobs, but not during one.
///
/// A save is `prepare`, `write` if there are rows, and `convert`. A failed call on the device, or a
/// power failure between two calls, costs no row, leaves no file without its header, and harms no file
/// that the recording did not write.
class FileConcept {
public:
    /// `header` may be null and is not kept. If it tells of an interrupted recording, that goes on as
    /// after `reset` and `resume`. `device` may still be empty.
    FileConcept(RecorderConfiguration const& config, InfoProvider const& info, Header const* header,
                std::string const& device);
    ~FileConcept();

    // The roles; ask anew after a `reset`.
    IStorageWriter& recordWriter();
    /// The first stage of the record writer.
    IStorageWriter& intermediateWriter();
    IStorageWriter& exportWriter();

    /// Begins a new recording, and puts the configured file type and rotation in force. Intermediate
    /// files that wait are not forgotten, and keep the file type at PDF.
    void reset();
    /// After `reset`: goes on with the recording whose two writers had these file numbers.
    void resume(std::uint32_t fileNumber, std::uint32_t intermediateFileNumber);

    /// Ends a save or an export. Under file type PDF it turns the export, or the intermediate files
    /// once they are enough or `force` is set, into a report, with the header text and descriptions of
    /// the last `prepare`. A failure loses nothing that `write` has stored.
    Status convert(bool exportData, bool force);
    /// Whether a forced conversion has work to do: also to remove a ring's ledger at the end of its
    /// recording. Never under file type CSV.
    bool convertPending() const;
    /// Whether the rows of the next batch are to be written with quoted cells (`TextFormat::quotesCells`):
    /// under file type PDF, where they go into files that become reports.
    bool quotesCells() const;

private:
    struct Writers;

    RecorderConfiguration const& config_;
    std::unique_ptr<Writers> writers_;
    bool makesReports_ = false; ///< The file type in force.
};

} // namespace kora::KrData
