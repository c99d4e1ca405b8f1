/*
 * Measures in real time how long the end of a recording takes, once for 20000 rows and once for
 * 2000, and hands both runs to a Ratio. A task on the PLC feeds five values to a recorder and its
 * registration. Each iteration first records the rows untimed, then times only the stretch from
 * the fall of Record until the recorder is no longer busy.
 */
#include "Host/Plc.h"
#include "KrData/KrData.h"
#include "bench/Ratio.h"

#include <chrono>

namespace kora::Bench {
namespace {

using namespace std::chrono_literals;

/// Times the save that ends a recording of five REAL columns: one batch, enciphered, read back and made
/// one report.
void convertRows(benchmark::State& state, std::uint32_t rows)
{
    // Declared before the PLC and so destroyed after it, because the task and the PV refer to
    // them.
    float values[5] = {};
    KrDataRecorderInstance recorder{};
    KrDataRegParInstance registration{};

    Host::Plc plc;
    plc.load("KrData");
    std::filesystem::path const report = plc.device("Reports").directory() / "report.pdf";
    plc.variable("gValues", values);
    plc.config("Oven", "DataRecorder")
        .set("Format/FileType", krDATA_FILE_TYPE_PDF)
        .set("FileNamePattern", "report.csv")
        .set("AutoSave", false)
        .set("BufferSize", 2000);
    recorder.KrLink = registration.KrLink = plc.link("Oven");
    recorder.DeviceName = "Reports";
    recorder.SamplingTime = 10;
    registration.PVName = "gValues";
    recorder.Enable = registration.Enable = true;
    plc.task(10ms).add([&] {
        // New values are set before the recorder is called. They run from 100 to about 242.7 (100
        // + 999 / 7) and then start over.
        for (float& value : values)
            value = 100 + static_cast<float>(recorder.Info.TotalSamples % 1000) / 7;
        KrDataRecorder(&recorder);
        KrDataRegPar(&registration);
    });
    plc.runUntil([&] { return recorder.Info.RegisteredPVCount > 0; });

    for ([[maybe_unused]] auto iteration : state) {
        recorder.Record = true;
        // At one row per 10 ms cycle, 20000 rows take about 200 s of the PLC's time, well within
        // the limit of 1 h.
        plc.runUntil([&] { return recorder.Info.TotalSamples == rows; }, 1h);
        recorder.Record = false;
        auto const start = std::chrono::steady_clock::now();
        // One cycle lets the recorder see that Record has fallen. Without it, the wait below could
        // end before the save has begun.
        plc.cycle();
        plc.runUntil([&] { return !recorder.CommandBusy; });
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        // Removing the report also proves that it was made, since remove() returns false when
        // there is no file. It leaves none behind that could pass for the next iteration's report.
        if (recorder.Error || !std::filesystem::remove(report)) {
            state.SkipWithError("No report was made");
            break;
        }
    }

    recorder.Enable = registration.Enable = false;
    plc.runFor(1s);
}

Ratio const GROWTH(
    "report_growth", [](benchmark::State& state) { convertRows(state, 20000); },
    [](benchmark::State& state) { convertRows(state, 2000); }, Ratio::Timing::Manual);

} // namespace
} // namespace kora::Bench
