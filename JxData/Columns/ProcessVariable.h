#pragma once

#include "JxData/Columns/PvRegisterable.h"
#include "JxData/Columns/Statistics.h"
#include "JxData/InfoProvider.h"
#include "JxData/Values/PvNumeric.h"

#include <memory>
#include <vector>

namespace kora::KrData {

/// One column of a recording: a scalar PV, or the time stamp. A STRING fills one cell from several
/// entries of a row. Not guarded; only its place, its limits and its statistics ever change.
class ProcessVariable {
public:
    /// Logs why the PV cannot be recorded, and answers null.
    static std::unique_ptr<ProcessVariable> create(PvRegisterable pv, InfoProvider const& info);
    static std::unique_ptr<ProcessVariable> createTimestamp();

    PvRegisterable const& registered() const { return registered_; }
    PvNumeric const& numeric() const { return numeric_; }
    std::uintptr_t getAddress() const { return address_; }

    /// Where in a row the column's `numeric().width()` entries begin.
    std::uint32_t firstEntry() const { return firstEntry_; }
    void placeAt(std::uint32_t firstEntry) { firstEntry_ = firstEntry; }

    /// Reads the PV into its place in a row, and answers its scaled number.
    double read(IecType::Value* row) const { return numeric_.read(address_, row + firstEntry_); }
    /// Appends the column's cell of the description line.
    void appendTitle(std::string& line) const;

    void setLimits(DataRecorderLimits const& limits) { limits_ = limits; }

    DataRecorderLimits::Status limitStatus(Row row) const
    {
        return limits_.areSet() ? numeric_.limitStatus(row[firstEntry_], limits_)
                                : DataRecorderLimits::Status::NoLimits;
    }

    Statistics& statistics() { return statistics_; }
    Statistics const& statistics() const { return statistics_; }

private:
    // What each sample needs lies together.
    PvNumeric numeric_;
    std::uintptr_t address_ = 0;
    std::uint32_t firstEntry_ = 0;
    Statistics statistics_;
    DataRecorderLimits limits_;
    PvRegisterable registered_;
};

using Columns = std::vector<std::unique_ptr<ProcessVariable>>;

} // namespace kora::KrData
