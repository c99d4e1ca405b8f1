#pragma once

#include "JxCmp/Primitives/Mutex.h"
#include "JxData/Buffer/Backup.h"
#include "JxData/Counter.h"
#include "JxData/Recorder/DataViewer.h"
#include "JxData/Recorder/PvItemManager.h"
#include "JxData/Timing/MsCounter.h"

#include <string>

namespace kora::KrData {

/// The file that a writer is at.
struct CurrentFile {
    std::uint32_t number = 0;
    std::uint32_t size = 0; ///< In bytes.
    char name[51] = "";
};

/// What the last job has left of the files, for those who may not touch the writers.
struct FileProgress {
    CurrentFile record;
    CurrentFile exported;
    bool full = false;
    bool convertPending = false;
};

/// All of a recorder that more than one context touches.
///
/// `mutex` guards the rest. It is held for a sample, a redraw, a change of the columns or the copying
/// of a few rows, and never across a walk through a PV, the formatting of a batch or a file call.
struct RecorderState {
    RecorderState(SharedConfiguration const& initial, InfoProvider const& info)
        : config(initial), format(initial), bufferBytes(bytesOf_(initial->bufferSize())),
          storageMemory(initial->powerFailSafe() ? Backup::Kind::Remanent : Backup::Kind::Heap, bufferBytes,
                        info),
          viewMemory(Backup::Kind::Heap, bufferBytes, info)
    {
    }

    /// Intermediate files that a power failure left wait for the recording to go on, since only then
    /// their columns are known.
    bool convertPending() const { return files.convertPending && items.hasStarted(); }
    /// A recording runs, or not all of it has reached its final files.
    bool isUnfinished() const { return recording || items.hasUnsavedSamples() || convertPending(); }
    bool columnsAreFixed() const { return isUnfinished() || jobRunning; }

    VN::Core::Mutex mutex;

    SharedConfiguration config;
    SharedConfiguration format; ///< The one whose record format the recording keeps to its end.
    std::string device;
    std::string headerName;
    std::string headerDescription;

    std::size_t const bufferBytes;
    Backup storageMemory;
    Backup viewMemory;
    Fifo storage{storageMemory.memory(), bufferBytes}; ///< The rows that are not saved yet.
    Fifo view{viewMemory.memory(), bufferBytes};
    PvItemManager items{storage, view};
    DataViewer viewer{items.collection(), view, format};

    Counter samples{storage.header().totalSamples};
    MsCounter saveCounter;
    FileProgress files;
    bool recording = false;
    bool jobRunning = false;
    bool writersNeedReset = false; ///< The next job begins with it.

private:
    static std::size_t bytesOf_(std::uint32_t kibibytes)
    {
        return std::min<std::size_t>(kibibytes, INT32_MAX / KIB) * KIB;
    }
};

} // namespace kora::KrData
