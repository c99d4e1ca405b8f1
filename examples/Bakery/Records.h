#pragma once

#include "KrData/KrData.h"
#include "examples/Bakery/Oven.h"
#include "examples/Bakery/Program.h"

namespace Bakery {

/// Records a bake twice over: into CSV files, which the screens follow, and into a PDF report.
class Records {
public:
    Records(Program& program, Oven& oven);

    void configure();
    void recordBake();
    void printScreens();

private:
    struct Recorder {
        KrDataRecorderConfigType configuration{};
        KrDataRecorderInstance* block = nullptr;
        KrDataRecorderConfigInstance* configBlock = nullptr;
    };

    void addRecorder_(Recorder& recorder, std::string const& link, char const* device);

    Program& program_;
    Oven& oven_;
    KrDataRecorderHeaderType header_{"Deck oven 1", "Bake of rye bread"};
    Recorder files_;
    Recorder report_;
    KrDataTableUIConnectType table_{};
    KrDataStatisticsUIConnectType statistics_{};
};

} // namespace Bakery
