/*
 * Sets up two recorders for the same four PVs, configures them, records a bake and prints what the
 * two screens show. The calls must come in the order configure(), recordBake(), printScreens(),
 * after the blocks have become active. The screens hang on the link of the CSV recorder, so the
 * report's recorder does not show in them. While the bake runs, a step on the task heats the oven
 * and derives the sample number and the progress from the CSV recorder's count.
 */
#include "examples/Bakery/Records.h"

#include "examples/Declarations/RecorderConfigType.h"

#include <cstdio>
#include <cstring>

namespace Bakery {
namespace {

// In milliseconds, like the bake time, which is divided by it.
constexpr KrTime SAMPLING_TIME = 1000;
constexpr std::uint16_t ROWS_ON_SCREEN = 5;

} // namespace

Records::Records(Program& program, Oven& oven) : program_(program), oven_(oven)
{
    // The recorders come first, because the screens below take their link from files_.block.
    addRecorder_(files_, "Records", program.device("records"));
    addRecorder_(report_, "Reports", program.device("reports"));

    auto& table = program.add("KrDataTableUI", KrDataTableUI, files_.block->KrLink);
    table.UISetup = KR_DATA_TABLE_UI_SETUP_INITIAL;
    table.UISetup.ValueListSize = ROWS_ON_SCREEN;
    table.UIConnect = &table_;
    table_.AutoRefresh = true;

    auto& statistics = program.add("KrDataStatisticsUI", KrDataStatisticsUI, files_.block->KrLink);
    statistics.UISetup = KR_DATA_STATISTICS_UI_SETUP_INITIAL;
    statistics.UIConnect = &statistics_;
}

// Gives one link a recorder, its configuration block and four registrations. The blocks keep
// pointers to the configuration and to header_, so this object must not move afterwards.
void Records::addRecorder_(Recorder& recorder, std::string const& link, char const* device)
{
    KrComIdentType* const node = program_.plc.link(link);
    recorder.block = &program_.add("KrDataRecorder", KrDataRecorder, node);
    recorder.block->DeviceName = device;
    recorder.block->Header = &header_;
    recorder.block->SamplingTime = SAMPLING_TIME;

    // Each recorder needs a PV name of its own: the link "Records" gives "gRecordsConfig".
    program_.plc.variable("g" + link + "Config", recorder.configuration, kora::Example::recorderConfigType());
    recorder.configBlock = &program_.add("KrDataRecorderConfig", KrDataRecorderConfig, node);
    recorder.configBlock->Configuration = &recorder.configuration;

    auto const record = [&](auto& block, char const* name, char const* description, char const* unit) {
        block.PVName = name;
        block.Description = description;
        block.Unit = unit;
    };
    record(program_.add("KrDataRegPar", KrDataRegPar, node), "gSample", "Sample", "");
    record(program_.add("KrDataRegPar", KrDataRegPar, node), "gProgress", "Progress", "");
    record(program_.add("KrDataRegPar", KrDataRegPar, node), "gTemperature", "Zone", "degC");

    auto& core = program_.add("KrDataRegParLimits", KrDataRegParLimits, node);
    record(core, "gCoreTemperature", "Core", "degC");
    // The core stays within these limits. It starts at 24 and nears 100 by 0.02 percent of the gap
    // per 100 ms cycle, which makes about 93 after 20 minutes.
    core.LowerLimit = 10;
    core.UpperLimit = 99;
}

void Records::configure()
{
    for (Recorder* recorder : {&files_, &report_}) {
        // Loading first fills the whole structure with the settings in force, so the save further
        // down changes only the fields set here.
        program_.command(*recorder->configBlock, recorder->configBlock->Load);
        recorder->configuration.MaxNumberOfFiles = 10;
        std::strcpy(recorder->configuration.FileNamePattern, "Bake_%Y-%m-%d_%H-%M-%S.csv");
        std::strcpy(recorder->configuration.TimeStampPattern, "%F %T");
    }

    // Small files for the CSV recorder only, so that one bake can spread over several of them.
    files_.configuration.MaxFileSize = 32;

    KrDataFormatType& format = report_.configuration.Format;
    format.FileType = krDATA_FILE_TYPE_PDF;
    format.Font = krDATA_FONT_HELVETICA;
    // The flag of each row stands for its horizontal rule, so a line goes with the batch row only.
    format.Header = {krDATA_HEADER_USER_DEFINED,
                     "Baking report",
                     "",
                     {{"Deck oven 1, rye bread", false}, {"Batch {::gBatch}", true}}};

    // Saved in a loop of its own, since the changes to a single recorder above must be in place
    // first.
    for (Recorder* recorder : {&files_, &report_})
        program_.command(*recorder->configBlock, recorder->configBlock->Save);
    std::printf("\nRecorder configured: up to %u files of %u KiB, named %s\n",
                files_.configuration.MaxNumberOfFiles, files_.configuration.MaxFileSize,
                files_.configuration.FileNamePattern);
}

void Records::recordBake()
{
    KrDataRecorderInstance& files = *files_.block;
    KrDataRecorderInstance& report = *report_.block;
    // The step stays on the task after this method returns. A second call would add another one
    // and heat the oven twice per cycle.
    program_.task.add([&] {
        oven_.heat();
        // Numbers the row to come and not the last one taken, so the first row holds sample 1 and
        // progress 0.01.
        oven_.sample = static_cast<std::int32_t>(files.Info.TotalSamples) + 1;
        oven_.progress = static_cast<float>(oven_.sample) / 100;
    });

    files.Record = report.Record = true;
    // With 20 minutes and one sample per second, this ends when sample reaches 1201, that is, once
    // 1200 rows have been counted.
    program_.runUntil([&] { return oven_.sample > oven_.settings.bakeTime / SAMPLING_TIME; });
    std::printf("Baked: %u samples, now in file %u, %s\n", files.Info.TotalSamples, files.Info.FileCount,
                files.Info.CurrentFileName);

    files.Record = report.Record = false;
    // Recording ends some cycles after the input falls, so the PLC has to run on until both
    // recorders have finished.
    program_.runUntil([&] { return !files.Recording && !report.Recording; });
}

void Records::printScreens()
{
    // The key press takes effect only when the table block is called, which the single cycle does.
    table_.Table.PageDown = true;
    program_.plc.cycle();

    std::printf("\nTable screen, one page down\n  %5s  %-19s", "Index", "Time");
    // Entries without a name are unused columns. The rows below skip them by the same test, which
    // keeps values under their headings.
    for (KrDataTableUIPVItemType const& pv : table_.Table.PV)
        if (*pv.Name)
            std::printf(" %9s", pv.Description);
    for (int row = 0; row < ROWS_ON_SCREEN; ++row) {
        std::printf("\n  %5u  %-19s", table_.Table.Index[row], table_.Table.TimeStamp[row]);
        for (KrDataTableUIPVItemType const& pv : table_.Table.PV)
            if (*pv.Name)
                std::printf(" %9.2f", pv.Value[row]);
    }

    std::printf("\n\nStatistics screen\n  %-17s %9s %9s %9s %9s\n", "PV", "Minimum", "Maximum", "Mean",
                "Deviation");
    for (KrDataStatisticsUIPVItemType const& pv : statistics_.Table.Data)
        if (*pv.Name)
            std::printf("  %-17s %9.2f %9.2f %9.2f %9.2f\n", pv.Name, pv.Minimum, pv.Maximum, pv.Mean,
                        pv.StandardDeviation);
}

} // namespace Bakery
