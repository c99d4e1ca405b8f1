/*
 * Declares the oven's members as PVs and moves its temperatures on by one step per call. The
 * constructor describes the nested settings from the inside out and binds everything to the PLC,
 * so the oven must stay where it is while the PLC runs.
 */
#include "examples/Bakery/Oven.h"

namespace Bakery {

using namespace kora::Host;

Oven::Oven(Plc& plc)
{
    auto const zoneType = structure<Settings::Zone>({
        {"temperature", &Settings::Zone::temperature},
        {"power", &Settings::Zone::power},
    });
    auto const settingsType = structure<Settings>({
        {"product", &Settings::product},
        {"zone", &Settings::zone, zoneType},
        {"bakeTime", &Settings::bakeTime, PvType::Time},
        {"steam", &Settings::steam},
    });
    plc.variable("gSettings", settings, settingsType);
    plc.variable("gBatch", batch);
    plc.variable("gTemperature", temperature);
    plc.variable("gCoreTemperature", coreTemperature);
    plc.variable("gSample", sample);
    plc.variable("gProgress", progress);
}

void Oven::heat()
{
    constexpr float ZONE_GAIN = 0.00001F;
    constexpr float CORE_GAIN = 0.0002F;
    constexpr float BOILING_POINT = 100;

    // Each step closes a share of the gap that grows with the power. The top zone, at 21 with a
    // target of 240.5 and 80 percent, gains 219.5 * 80 * 0.00001, or about 0.18 degrees.
    for (int i = 0; i < 2; ++i)
        temperature[i] +=
            (settings.zone[i].temperature - temperature[i]) * settings.zone[i].power * ZONE_GAIN;
    coreTemperature += (BOILING_POINT - coreTemperature) * CORE_GAIN;
}

} // namespace Bakery
