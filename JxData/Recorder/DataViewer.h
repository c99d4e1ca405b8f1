#pragma once

#include "JxData/Buffer/Fifo.h"
#include "JxData/Columns/PvCollection.h"
#include "JxData/Config/RecorderConfiguration.h"
#include "JxData/Recorder/IDataViewer.h"

namespace kora::KrData {

/// Answers from the view buffer, which saving never empties. Not guarded.
class DataViewer final : public IDataViewer {
public:
    /// Follows all three.
    DataViewer(PvCollection const& collection, Fifo const& buffer, SharedConfiguration const& format)
        : collection_(collection), buffer_(buffer), format_(format)
    {
    }

    void setTotalSamples(std::uint32_t total) { totalSamples_ = total; }

    std::uint32_t pvCount() const override;
    PvRegisterable const& registeredPv(std::uint32_t pv) const override;
    Status value(std::string_view name, double& value) const override;
    Statistics statistics(std::string_view name, Status& status) const override;
    bool row(std::uint32_t row, std::vector<IecType::Value>& values) const override;
    Status column(std::uint32_t pv, std::uint32_t firstRow, double* values,
                  std::uint32_t rows) const override;
    Status column(std::uint32_t pv, std::uint32_t firstRow, DataRecorderLimits::Status* states,
                  std::uint32_t rows) const override;
    Status column(std::uint32_t pv, std::uint32_t firstRow, Text* texts, std::uint32_t rows) const override;
    std::uint32_t rowCount(bool total) const override;

private:
    template <class Store>
    Status forRows_(std::uint32_t pv, std::uint32_t firstRow, std::uint32_t rows, Store store) const;

    PvCollection const& collection_;
    Fifo const& buffer_;
    SharedConfiguration const& format_;
    std::uint32_t totalSamples_ = 0;
};

} // namespace kora::KrData
