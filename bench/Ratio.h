#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace kora::Bench {

using Body = std::function<void(benchmark::State&)>;

/// Registers two benchmarks. The run ends with a line `ratio NAME VALUE`: the time of an iteration of
/// `measured` over that of `baseline`, each the best of several repetitions. A body that times itself
/// calls `SetIterationTime`, and `Timing::Manual` says so.
///
///     Ratio const SAVE("recipe_csv_save", saveRecipe, printSameFile);
struct Ratio {
    enum class Timing {
        WallClock,
        Manual,
    };

    Ratio(std::string const& name, Body const& measured, Body const& baseline,
          Timing timing = Timing::WallClock);
};

} // namespace kora::Bench
