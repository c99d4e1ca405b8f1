/*
 * Measures one call of the table screen while it pages through recorded rows, with a buffer of
 * 1000 KiB against one of 100 KiB. The task runs the recorder, the registration and the screen
 * until the buffer has been filled. After that the screen block is called directly, so that
 * neither the other blocks nor the rest of the PLC's cycle count in the time.
 */
#include "Host/Plc.h"
#include "KrData/KrData.h"
#include "bench/Ratio.h"

#include <chrono>

namespace kora::Bench {
namespace {

using namespace std::chrono_literals;

/// One cycle of the table screen in which it scrolls, and so redraws, over a buffer that is full.
void redrawTable(benchmark::State& state, int bufferKiB)
{
    float values[10] = {};
    KrDataRecorderInstance recorder{};
    KrDataRegParInstance registration{};
    KrDataTableUIInstance screen{};
    KrDataTableUIConnectType connection{};

    Host::Plc plc;
    plc.load("KrData");
    plc.device("Records");
    plc.variable("gValues", values);
    plc.config("Oven", "DataRecorder").set("BufferSize", bufferKiB).set("AutoSave", false);
    recorder.KrLink = registration.KrLink = screen.KrLink = plc.link("Oven");
    recorder.DeviceName = "Records";
    recorder.SamplingTime = 10;
    registration.PVName = "gValues";
    screen.UISetup = KR_DATA_TABLE_UI_SETUP_INITIAL;
    screen.UIConnect = &connection;
    plc.task(10ms).add([&] {
        KrDataRecorder(&recorder);
        KrDataRegPar(&registration);
        KrDataTableUI(&screen);
    });

    recorder.Enable = registration.Enable = screen.Enable = true;
    plc.runUntil([&] { return recorder.Active && registration.Active && screen.Active; });
    recorder.Record = true;
    // Takes a row as 12 bytes for each of the ten values and for one entry more, 132 bytes in all.
    // 1000 KiB then hold 7757 rows and 100 KiB hold 775, and the wait below goes on until more
    // than that were sampled.
    std::size_t const rows = bufferKiB * 1024 / (12 * (std::size(values) + 1));
    plc.runUntil([&] { return recorder.Info.TotalSamples > rows; }, 1h);
    // Pages down until the view starts at row 50 or before. The task stands still meanwhile, so
    // the recorder adds no rows that would move the range.
    while (connection.Table.RangeStartRows > 50) {
        connection.Table.PageDown = true;
        KrDataTableUI(&screen);
    }

    bool down = false;
    for ([[maybe_unused]] auto iteration : state) {
        (down ? connection.Table.PageDown : connection.Table.PageUp) = true;
        down = !down;
        // The empty time stamp is a marker: if it is still empty after the call, the screen has
        // not written its first row.
        connection.Table.TimeStamp[0][0] = '\0';
        KrDataTableUI(&screen);
        if (connection.Table.TimeStamp[0][0] == '\0')
            state.SkipWithError("The table was not redrawn");
    }

    // The blocks are disabled and waited for while the instances and the connection they use still
    // exist.
    recorder.Enable = registration.Enable = screen.Enable = false;
    plc.runUntil([&] { return !recorder.Active && !registration.Active && !screen.Active; });
}

Ratio const GROWTH(
    "table_cycle_growth", [](benchmark::State& state) { redrawTable(state, 1000); },
    [](benchmark::State& state) { redrawTable(state, 100); });

} // namespace
} // namespace kora::Bench
