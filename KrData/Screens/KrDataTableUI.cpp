#include "JxCmp/Component/BlockDriver.h"
#include "KrData/Faceplates.h"
#include "KrData/Screens/RecorderScreen.h"

#include <cstring>

namespace kora::KrData {
namespace {

constexpr std::uint32_t MAX_ROWS = std::extent_v<decltype(KrDataTableType::Index)>;

/// Shows a window of the recorded values: PVs side by side, samples below each other.
class KrDataRecorderTableUIAdapter final : public RecorderScreen<KrDataTableUIInstance> {
    char const* componentName() const override { return "KrDataRecorderTableUIAdapter"; }
    WebHandler webHandler() const override { return webServiceFBKrDataTableUI; }

    Status onCreated() override
    {
        rows_ = ScrollList(block().UISetup.ValueListSize, block().UISetup.ValueListScrollWindow);
        return RecorderScreen::onCreated();
    }

    void run() override
    {
        KrDataTableUIConnectType* const connection = checkConnection(krDATA_ERR_MISSING_UICONNECT);
        if (!connection)
            return;

        KrDataTableType& table = connection->Table;
        if (auto const recorder = recorder_.lock()) {
            update_(*connection, *recorder->dataViewer());
        } else {
            clearView_(table);
            samplesSeen_ = 0;
        }
        table.RangeStartRows = rows_.rangeStart();
        table.RangeEndRows = rows_.rangeEnd();
        showPvRange_(table.RangeStartColumns, table.RangeEndColumns);
    }

    bool onBeforeShutdown() override
    {
        if (KrDataTableUIConnectType* const connection = block().UIConnect) {
            connection->Table = {};
            connection->Status = krDATA_UI_STATUS_IDLE;
        }
        return true;
    }

    void update_(KrDataTableUIConnectType& connection, IDataViewer const& viewer)
    {
        KrDataTableType& table = connection.Table;
        ScrollList::Buttons const buttons{table.PageUp, table.StepUp, table.PageDown, table.StepDown};
        std::uint32_t const samples = viewer.rowCount(true);

        bool redraw = scrollPvs_(table, viewer);
        bool refresh = false;
        rows_.moveCursorToEdge(buttons, block().UISetup.ValueListSize, block().UISetup.ValueListScrollWindow);
        if (rows_.update(samples, buttons)) {
            rows_.update(viewer.rowCount(false), buttons); // Back into the rows that are still held.
            redraw = true;
        } else if (connection.AutoRefresh) {
            redraw |= samples != samplesSeen_;
        } else {
            refresh = connection.Refresh;
        }
        samplesSeen_ = samples;

        if (redraw)
            redraw_(table, viewer);
        if (refresh) {
            connection.Refresh = false;
            rows_.rewind();
            pvs_.rewind();
        }
    }

    void redraw_(KrDataTableType& table, IDataViewer const& viewer) const
    {
        std::uint32_t const first = rows_.first();
        std::uint32_t const held = viewer.rowCount(false);
        std::uint32_t const dropped = viewer.rowCount(true) - held;
        auto const shown = std::min<std::uint32_t>({MAX_ROWS, rows_.size(), block().UISetup.ValueListSize});

        clearView_(table);
        viewer.column(TIME_STAMP, first, table.TimeStamp, shown);
        for (std::uint32_t row = 0; row < std::min(shown, held); ++row)
            table.Index[row] = dropped + first + row;

        fillPvItems_(table.PV, viewer, [&](KrDataTableUIPVItemType& item, std::uint32_t pv) {
            double values[MAX_ROWS] = {}; // Those of the item may be unaligned.
            DataRecorderLimits::Status states[MAX_ROWS] = {};
            viewer.column(pv, first, values, shown);
            viewer.column(pv, first, states, shown);
            std::memcpy(&item.Value, values, sizeof values);
            for (std::uint32_t row = 0; row < shown; ++row)
                item.LimitMonitor[row] = static_cast<KrDataPVItemLimitEnum>(states[row]);
        });
    }

    static void clearView_(KrDataTableType& table)
    {
        std::memset(table.PV, 0, sizeof table.PV);
        std::memset(table.Index, 0, sizeof table.Index);
        std::memset(table.TimeStamp, 0, sizeof table.TimeStamp);
    }

    ScrollList rows_;
    std::uint32_t samplesSeen_ = 0;
};

} // namespace
} // namespace kora::KrData

void KrDataTableUI(KrDataTableUIInstance* instance)
{
    kora::runComponent<kora::KrData::KrDataRecorderTableUIAdapter>(instance);
}
