#pragma once

#include "JxCmp/Primitives/Mutex.h"
#include "JxData/Columns/PvRegisterable.h"
#include "JxData/Columns/Statistics.h"
#include "JxData/Values/DataRecorderLimits.h"
#include "JxData/Values/IecType.h"
#include "Platform/Status.h"

#include <cstdint>
#include <mutex>
#include <string_view>
#include <vector>

namespace kora::KrData {

/// What screens see of a recorder: its PVs, their statistics and the rows since the last start.
///
/// PV 0 is the time stamp, and row 0 the oldest. An index or a name that matches nothing answers
/// `INVALID_ARGUMENT`. No call costs more for a larger buffer, and those of a screen allocate nothing.
class IDataViewer {
public:
    using Text = char[51];

    /// Counts the time stamp too.
    virtual std::uint32_t pvCount() const = 0;
    /// `pv` lies below `pvCount()`.
    virtual PvRegisterable const& registeredPv(std::uint32_t pv) const = 0;

    /// The named PV's value in the newest row.
    virtual Status value(std::string_view name, double& value) const = 0;
    /// All zeros for a name that matches nothing.
    virtual Statistics statistics(std::string_view name, Status& status) const = 0;
    /// Appends the entries of a row.
    virtual bool row(std::uint32_t row, std::vector<IecType::Value>& values) const = 0;

    // One PV in consecutive rows. What was stored before a missing row stays. `rows` 0 counts as 1.
    virtual Status column(std::uint32_t pv, std::uint32_t firstRow, double* values,
                          std::uint32_t rows) const = 0;
    virtual Status column(std::uint32_t pv, std::uint32_t firstRow, DataRecorderLimits::Status* states,
                          std::uint32_t rows) const = 0;
    /// Of a STRING, the first piece.
    virtual Status column(std::uint32_t pv, std::uint32_t firstRow, Text* texts,
                          std::uint32_t rows) const = 0;

    /// The rows held; with `total`, all samples of the recording, as soon as there is one.
    virtual std::uint32_t rowCount(bool total) const = 0;

protected:
    ~IDataViewer() = default;
};

/// The only way to a viewer. Nothing that it shows changes while this object lives, and the recording
/// task waits for that long: keep it for one redraw, and no reference beyond.
class LockedViewer {
public:
    LockedViewer(VN::Core::Mutex& mutex, IDataViewer const& viewer) : guard_(mutex), viewer_(viewer) {}

    IDataViewer const& operator*() const { return viewer_; }
    IDataViewer const* operator->() const { return &viewer_; }

private:
    std::lock_guard<VN::Core::Mutex> guard_;
    IDataViewer const& viewer_;
};

} // namespace kora::KrData
