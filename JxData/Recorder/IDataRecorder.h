#pragma once

#include "JxData/Columns/PvRegisterable.h"
#include "JxData/Recorder/IDataViewer.h"
#include "Platform/Model/IFunction.h"
#include "Platform/Model/IService.h"

#include <string_view>

namespace kora::KrData {

/// A recorder as the other blocks on its link use it, from any context.
///
/// The columns are fixed while it records, and after that until its rows are saved.
class IDataRecorder : public IService {
public:
    static constexpr VN::IfIdentifierType id_{SERVICE_VERSION, 0x72B37CB6};
    static constexpr char const* NAME = "DataRecorder";

    /// Adds a column for each scalar in the PV, or else none. Answers `REGISTRATION_FAILED` while the
    /// columns are fixed. Not for cyclic tasks.
    virtual Status registerPv(PvRegisterable const& pv) = 0;
    /// The same in idle time. The caller keeps the idle `result` alive until it has ended.
    virtual void registerPv(IAsyncResult& result, PvRegisterable pv) = 0;
    /// Removes the columns that the registrant added, as soon as they are not fixed.
    virtual void unregisterPv(Registrant registrant) = 0;

    /// Gives limits to the column of exactly that name, if there is one.
    virtual void setLimits(DataRecorderLimits const& limits, std::string_view name) = 0;
    /// Of the column's last value; `NoLimits` unless the recorder records.
    virtual DataRecorderLimits::Status limitStatus(std::string_view name) = 0;

    virtual LockedViewer dataViewer() = 0;
};

} // namespace kora::KrData
