#pragma once

#include "JxData/Columns/ProcessVariable.h"

#include <span>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace kora::KrData {

/// The columns of one recorder in their order, the time stamp first.
///
/// Not guarded. Formatting reads only what `add` and `remove` change, so it may run beside the rest.
class PvCollection {
public:
    PvCollection();

    /// Appends all, or with `PV_ALREADY_REGISTERED` none. The time follows their number alone.
    Status add(Columns columns);
    /// Removes the columns of the sorted `registrants`. Answers whether there were any.
    bool remove(std::span<Registrant const> registrants);

    Columns const& data() const { return columns_; }
    /// The entries of a row.
    std::uint32_t rowWidth() const { return rowWidth_; }
    /// Null when no column has that name.
    ProcessVariable* find(std::string_view name) const;

    /// Reads every PV into `rowWidth()` entries, and counts the values in the statistics.
    void getCurrentNumericValues(IecType::Value* row);
    /// Reads the same, and lets the statistics start anew without it.
    void restart(IecType::Value* row);

    /// Appends a line for each whole row in `entries`.
    void formatValues(Row entries, TextFormat const& format, std::string& text) const;
    std::string createDescriptionsHeader(TextFormat const& format) const;

private:
    void place_(ProcessVariable& column);

    Columns columns_;
    std::uint32_t rowWidth_ = 0;
    std::unordered_set<std::uintptr_t> addresses_;
    std::unordered_map<std::string_view, ProcessVariable*> byName_;
};

} // namespace kora::KrData
