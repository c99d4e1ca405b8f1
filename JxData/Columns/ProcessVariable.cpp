/*
 * Builds the columns of a recording, one for a PV or one for the time stamp, and writes their
 * titles. A PV column is handed out only after both its type and its address are settled.
 */
#include "JxData/Columns/ProcessVariable.h"

#include "JxCmp/Log/Log.h"
#include "JxData/StatusWords.h"

namespace kora::KrData {

std::unique_ptr<ProcessVariable> ProcessVariable::create(PvRegisterable pv, InfoProvider const& info)
{
    auto column = std::make_unique<ProcessVariable>();
    Status status = column->numeric_.create(pv.name.c_str(), pv.scaling);
    if (!status.isNegative())
        status = PvService(pv.name.c_str()).getAddress(column->address_);
    if (status.isNegative()) {
        Log::event(status, REGISTRATION_FAILED, info.node()).addText(pv.name).send();
        return nullptr;
    }
    // Moved last, because the calls above and the log entry still need the name.
    column->registered_ = std::move(pv);
    return column;
}

std::unique_ptr<ProcessVariable> ProcessVariable::createTimestamp()
{
    auto column = std::make_unique<ProcessVariable>();
    column->registered_.description = "Timestamp";
    column->numeric_.createTimestamp();
    return column;
}

void ProcessVariable::appendTitle(std::string& line) const
{
    bool const described = !registered_.description.empty();
    line += described ? registered_.description : registered_.name;
    // The index appears only beside a description: "Temp" with index 3 and unit "C" gives "Temp
    // [3] [C]", while a bare name gives "name [C]".
    if (described && registered_.index)
        line += " [" + std::to_string(*registered_.index) + ']';
    if (!registered_.unit.empty())
        line += " [" + registered_.unit + ']';
}

} // namespace kora::KrData
