#pragma once

#include "JxData/Buffer/Fifo.h"
#include "JxData/Columns/PvCollection.h"

#include <vector>

namespace kora::KrData {

/// The columns of a recorder, and the way of their values into its two buffers. Not guarded.
///
/// Rows that a power failure left do not say which columns they had. They wait in the storage buffer,
/// and count as rows whenever the columns registered so far fit them.
class PvItemManager {
public:
    /// What the last values make of all limits together.
    struct LimitSummary {
        bool violated = false;
        bool invalid = false;
    };

    /// How the rows to come relate to those before.
    enum class Start {
        SameColumns,
        OtherColumns,
        RestoredRowsDropped, ///< They had other columns.
    };

    PvItemManager(Fifo& storage, Fifo& view);

    PvCollection const& collection() const { return collection_; }
    /// Without the time stamp.
    std::uint32_t pvCount() const { return static_cast<std::uint32_t>(collection_.data().size() - 1); }
    /// Whether a recording of a PV has been started. Until then an interrupted one waits to go on.
    bool hasStarted() const { return started_; }
    /// Rows sampled with the present columns wait to be saved.
    bool hasUnsavedSamples() const { return started_ && storage_.rowCount() > 0; }

    /// Notes that the registrant's columns are to go.
    void removeLater(Registrant registrant) { pendingRemovals_.push_back(registrant); }

    // These change the columns, which no unsaved sample and no running save may rely on.
    void removePending();
    Status add(Columns columns);

    /// Readies the buffers and the columns for sampling.
    Start start();
    void sample() { collection_.getCurrentNumericValues(current_.data()); }
    /// Whether a PV in the sample differs from the one at the last call since the start.
    bool hasChanged();
    /// Appends the sample to both buffers.
    bool push();

    void setLimits(DataRecorderLimits const& limits, std::string_view name);
    DataRecorderLimits::Status limitStatus(std::string_view name) const;
    LimitSummary checkLimits() const;

private:
    bool holdsRestoredRows_() const { return !started_ && storage_.count() > 0; }
    void followColumns_();
    bool columnsFitRestoredRows_() const;

    Fifo& storage_;
    Fifo& view_;
    PvCollection collection_;
    std::vector<Registrant> pendingRemovals_;
    std::vector<IecType::Value> current_;
    std::vector<IecType::Value> previous_;
    bool hasPrevious_ = false;
    bool hasLimits_ = false; ///< Spares the search where no column ever had any.
    bool started_ = false;
    bool columnsChanged_ = false; ///< Since the last start.
};

} // namespace kora::KrData
