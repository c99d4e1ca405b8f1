#include "JxCmp/Component/BlockDriver.h"
#include "KrData/Faceplates.h"
#include "KrData/Screens/RecorderScreen.h"

namespace kora::KrData {
namespace {

/// Shows the statistics of the recorded PVs, anew in each cycle.
class KrDataStatisticsUIAdapter final : public RecorderScreen<KrDataStatisticsUIInstance> {
    char const* componentName() const override { return "KrDataStatisticsUIAdapter"; }
    WebHandler webHandler() const override { return webServiceFBKrDataStatisticsUI; }

    void run() override
    {
        KrDataStatisticsUIConnectType* const connection = checkConnection(krDATA_ERR_MISSING_UICONNECT);
        if (!connection)
            return;
        if (auto const recorder = recorder_.lock())
            update_(connection->Table, *recorder->dataViewer());
        showPvRange_(connection->Table.RangeStart, connection->Table.RangeEnd);
    }

    bool onBeforeShutdown() override
    {
        if (KrDataStatisticsUIConnectType* const connection = block().UIConnect)
            *connection = {};
        return true;
    }

    void update_(KrDataStatisticsUITableType& table, IDataViewer const& viewer)
    {
        scrollPvs_(table, viewer);
        for (KrDataStatisticsUIPVItemType& item : table.Data) {
            std::uint16_t const index = item.DescriptionIndex;
            item = {};
            item.DescriptionIndex = index;
        }
        fillPvItems_(table.Data, viewer, [&](KrDataStatisticsUIPVItemType& item, std::uint32_t pv) {
            Status found;
            Statistics const statistics = viewer.statistics(viewer.registeredPv(pv).name, found);
            item.Minimum = statistics.minimum();
            item.Maximum = statistics.maximum();
            item.Mean = statistics.mean();
            item.Range = statistics.range();
            item.StandardDeviation = statistics.stdDev();
        });
    }
};

} // namespace
} // namespace kora::KrData

void KrDataStatisticsUI(KrDataStatisticsUIInstance* instance)
{
    kora::runComponent<kora::KrData::KrDataStatisticsUIAdapter>(instance);
}
