#include "JxData/Recorder/DataViewer.h"

#include "JxData/StatusWords.h"

namespace kora::KrData {
namespace {

double numericToDouble(ProcessVariable const& column, Row row)
{
    return column.numeric().toDouble(row[column.firstEntry()]);
}

} // namespace

std::uint32_t DataViewer::pvCount() const
{
    return static_cast<std::uint32_t>(collection_.data().size());
}

PvRegisterable const& DataViewer::registeredPv(std::uint32_t pv) const
{
    return collection_.data()[pv]->registered();
}

Status DataViewer::value(std::string_view name, double& value) const
{
    ProcessVariable const* column = collection_.find(name);
    if (!column || buffer_.rowCount() == 0)
        return INVALID_ARGUMENT;
    value = numericToDouble(*column, buffer_.row(buffer_.rowCount() - 1));
    return {};
}

Statistics DataViewer::statistics(std::string_view name, Status& status) const
{
    ProcessVariable const* column = collection_.find(name);
    status = column ? Status{} : INVALID_ARGUMENT;
    return column ? column->statistics() : Statistics{};
}

bool DataViewer::row(std::uint32_t row, std::vector<IecType::Value>& values) const
{
    if (row >= buffer_.rowCount())
        return false;
    Row const entries = buffer_.row(row);
    values.insert(values.end(), entries.begin(), entries.end());
    return true;
}

/// Calls `store(k, column, row)` for the k-th of the rows.
template <class Store>
Status DataViewer::forRows_(std::uint32_t pv, std::uint32_t firstRow, std::uint32_t rows, Store store) const
{
    if (pv >= pvCount())
        return INVALID_ARGUMENT;
    for (std::uint32_t k = 0; k < std::max(rows, 1U); ++k) {
        if (firstRow + k >= buffer_.rowCount())
            return INVALID_ARGUMENT;
        store(k, *collection_.data()[pv], buffer_.row(firstRow + k));
    }
    return {};
}

Status DataViewer::column(std::uint32_t pv, std::uint32_t firstRow, double* values, std::uint32_t rows) const
{
    return forRows_(pv, firstRow, rows, [&](std::uint32_t k, ProcessVariable const& column, Row row) {
        values[k] = numericToDouble(column, row);
    });
}

Status DataViewer::column(std::uint32_t pv, std::uint32_t firstRow, DataRecorderLimits::Status* states,
                          std::uint32_t rows) const
{
    return forRows_(pv, firstRow, rows, [&](std::uint32_t k, ProcessVariable const& column, Row row) {
        states[k] = column.limitStatus(row);
    });
}

Status DataViewer::column(std::uint32_t pv, std::uint32_t firstRow, Text* texts, std::uint32_t rows) const
{
    TextFormat const format(*format_);
    return forRows_(pv, firstRow, rows, [&](std::uint32_t k, ProcessVariable const& column, Row row) {
        column.numeric().print(row[column.firstEntry()], format, texts[k], sizeof(Text));
    });
}

std::uint32_t DataViewer::rowCount(bool total) const
{
    return total && totalSamples_ != 0 ? totalSamples_ : buffer_.rowCount();
}

} // namespace kora::KrData
