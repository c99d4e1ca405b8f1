/// The machine of the example: a deck oven with a top and a bottom heating zone.
#pragma once

#include "Host/Plc.h"

#include <cstdint>

namespace Bakery {

/// What a recipe holds.
struct Settings {
    struct Zone {
        float temperature;
        std::uint8_t power; ///< In percent.
    };

    char product[33];
    Zone zone[2];
    std::int32_t bakeTime;
    bool steam;
};

/// The oven's PVs, and its heating.
struct Oven {
    explicit Oven(kora::Host::Plc& plc);

    /// One cycle of the heating.
    void heat();

    Settings settings{"Rye bread", {{240.5F, 80}, {225, 100}}, 20 * 60 * 1000, true};
    std::int32_t batch = 4711;
    float temperature[2] = {21, 21};
    float coreTemperature = 24;
    std::int32_t sample = 1;
    float progress = 0.01F;
};

} // namespace Bakery
