/*
 * Compares the data recorder with handwritten loops for sampling and saving, and checks how
 * registration scales. `Machine` sets up a runtime with an active recorder; each benchmark then
 * registers the variables and, except for the growth test, starts recording, in that order.
 * Sampling is timed by the library, while saving and registration time only their essential step
 * and report it themselves. Each recorder benchmark also checks its result, so a fast run that did
 * nothing counts as a failure.
 */
#include "Host/Plc.h"
#include "KrData/KrData.h"
#include "bench/Ratio.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <random>
#include <vector>

namespace kora::Bench {
namespace {

using namespace std::chrono_literals;

// In the 12-byte entries of `sampleByHand` this is 102,400 entries, which hold the 1000 * 100
// values of one save.
constexpr std::size_t BUFFER_KIB = 1200;
constexpr std::size_t CYCLE_COLUMNS = 1000;
constexpr std::size_t SAVE_COLUMNS = 100;
constexpr std::size_t SAVE_ROWS = 1000;
constexpr std::size_t COLUMNS_PER_BLOCK = 10;

std::vector<float> measurements(std::size_t count)
{
    // The default seed makes each call yield the same sequence, so the recorder and its baseline
    // work on equal numbers.
    std::mt19937 random;
    std::uniform_real_distribution<float> range(-1000, 1000);
    std::vector<float> values(count);
    std::generate(values.begin(), values.end(), [&] { return range(random); });
    return values;
}

template <class Work>
double secondsFor(Work work)
{
    auto const begin = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

/// An active recorder, and a registration block, not yet enabled, for each array of REALs.
class Machine {
public:
    // Array `i` is the slice of `values` that starts at `i * length`: with length 10, array 2
    // starts at index 20. The variables point into the vector, so it may be overwritten but not
    // resized. Returns once the recorder is active. `arrays` must be at least 1.
    Machine(std::size_t arrays, std::size_t length) : values(measurements(arrays * length))
    {
        plc.load("KrData");
        plc.device("Records");
        plc.config("Line", "DataRecorder").set("BufferSize", BUFFER_KIB).set("AutoSave", false);
        recorder.KrLink = plc.link("Line");
        recorder.DeviceName = "Records";
        // Equal to the task's period, so that each cycle is due for a sample.
        recorder.SamplingTime = 10;
        recorder.Enable = true;
        for (std::size_t i = 0; i < arrays; ++i) {
            std::string const& name = names_.emplace_back("gValues" + std::to_string(i));
            plc.variables().declare(name, &values[i * length], Host::arrayOf(Host::typeOf<float>(), length));
            KrDataRegParInstance& registration = registrations_.emplace_back();
            registration.KrLink = recorder.KrLink;
            registration.PVName = name.c_str();
        }
        plc.task(10ms).add([this] {
            KrDataRecorder(&recorder);
            for (KrDataRegParInstance& registration : registrations_)
                KrDataRegPar(&registration);
        });
        plc.runUntil([&] { return recorder.Active; });
    }

    // The recorder and the registrations are destroyed before `plc`, so both are brought to rest
    // here while the task can still run.
    ~Machine()
    {
        recorder.Enable = false;
        plc.runUntil([&] { return !recorder.Active; });
        enableRegistrations_(false);
    }

    void registerAll() { enableRegistrations_(true); }

    void startRecording()
    {
        recorder.Record = true;
        plc.cycle();
    }

    std::vector<float> values;
    Host::Plc plc;
    KrDataRecorderInstance recorder{};

private:
    void enableRegistrations_(bool enable)
    {
        for (KrDataRegParInstance& registration : registrations_)
            registration.Enable = enable;
        // Watches only the last block, which the task calls after all the others. An empty deque
        // has no last element.
        plc.runUntil([&] { return registrations_.back().Active == enable; });
    }

    // A deque leaves its elements in place when it grows at the end, so the `c_str()` given to a
    // block stays valid while further names are added.
    std::deque<std::string> names_;
    std::deque<KrDataRegParInstance> registrations_;
};

void sampleByBlock(benchmark::State& state)
{
    Machine machine(1, CYCLE_COLUMNS);
    machine.registerAll();
    machine.startRecording();
    std::uint32_t now = machine.plc.clock().milliseconds();
    for ([[maybe_unused]] auto _ : state) {
        // Advances the clock by one sampling time and calls the recorder directly, which keeps the
        // task and the registration block out of the measurement.
        machine.plc.clock().setMilliseconds(now += 10);
        KrDataRecorder(&machine.recorder);
    }
    // Holds only if every timed call took one sample and the cycle in `startRecording` counted
    // none.
    if (machine.recorder.Info.TotalSamples != state.iterations())
        state.SkipWithError("Not every call took a sample");
}

// The least work for one sample of each column: copy the value, update four statistics and write
// the entry to two ring buffers.
void sampleByHand(benchmark::State& state)
{
    struct Column {
        float const* source;
        double minimum = 0;
        double maximum = 0;
        double sum = 0;
        double squares = 0;
    };
    using Entry = std::array<char, 12>;

    std::vector<float> const values = measurements(CYCLE_COLUMNS);
    std::vector<Column> columns;
    columns.reserve(values.size());
    for (float const& value : values)
        columns.push_back({&value});
    std::vector<Entry> storage(BUFFER_KIB * 1024 / sizeof(Entry));
    std::vector<Entry> view(storage.size());
    // Lets the pointers escape, so that `ClobberMemory` below forces the writes of each pass to
    // happen.
    benchmark::DoNotOptimize(columns.data());
    benchmark::DoNotOptimize(storage.data());
    benchmark::DoNotOptimize(view.data());

    std::size_t next = 0;
    for ([[maybe_unused]] auto _ : state) {
        for (Column& column : columns) {
            Entry entry{};
            std::memcpy(entry.data(), column.source, sizeof(float));
            double const value = *column.source;
            column.minimum = std::min(column.minimum, value);
            column.maximum = std::max(column.maximum, value);
            column.sum += value;
            column.squares += value * value;
            storage[next] = entry;
            view[next] = entry;
            // 1000 columns do not divide 102,400 entries, so the index is checked at each entry:
            // the 103rd pass wraps after 400 columns.
            if (++next == storage.size())
                next = 0;
        }
        benchmark::ClobberMemory();
    }
}

void saveByBlock(benchmark::State& state)
{
    std::vector<float> const rows = measurements(SAVE_ROWS * SAVE_COLUMNS);
    Machine machine(1, SAVE_COLUMNS);
    machine.registerAll();
    auto const& directory = machine.plc.device("Records").directory();
    for ([[maybe_unused]] auto _ : state) {
        machine.startRecording();
        for (std::size_t row = 0; row < SAVE_ROWS; ++row) {
            // Overwrites the registered array in place, so each cycle finds a new row.
            std::copy_n(&rows[row * SAVE_COLUMNS], SAVE_COLUMNS, machine.values.begin());
            machine.plc.cycle();
        }
        machine.recorder.Record = false;
        // Lets the task see `Record` drop before the clock starts. Only the idle work that follows
        // is timed.
        machine.plc.runTasks();
        state.SetIterationTime(secondsFor([&] { machine.plc.runIdle(); }));
        machine.plc.cycle();

        std::filesystem::directory_iterator const file(directory);
        // The end test must precede the access to the entry. 100,000 values of at least five
        // characters, as in `0.00;`, need 500,000 bytes.
        if (machine.recorder.Error || file == end(file) || file->file_size() < rows.size() * 5)
            return state.SkipWithError("The rows were not saved");
        // Otherwise the next iteration could find this file and take it for its own.
        std::filesystem::remove(*file);
    }
}

void saveByPrintf(benchmark::State& state)
{
    std::vector<float> const rows = measurements(SAVE_ROWS * SAVE_COLUMNS);
    Host::TemporaryDirectory const directory;
    auto const path = directory.path() / "rows.csv";
    for ([[maybe_unused]] auto _ : state) {
        state.SetIterationTime(secondsFor([&] {
            std::FILE* file = std::fopen(path.c_str(), "w");
            for (std::size_t i = 0; i < rows.size(); ++i) {
                std::fprintf(file, "%.2f;", rows[i]);
                // Ends the line after column 99 of each row, counted from 0.
                if (i % SAVE_COLUMNS == SAVE_COLUMNS - 1)
                    std::fputs("\r\n", file);
            }
            std::fclose(file);
        }));
        std::filesystem::remove(path);
    }
}

/// Through many blocks, so that a cost for each block that grows with the columns shows too.
Body registerColumns(std::size_t columns)
{
    // Captures the count by value, since the body runs long after this function has returned.
    return [columns](benchmark::State& state) {
        for ([[maybe_unused]] auto _ : state) {
            // A new machine for each iteration, as columns can be registered for the first time
            // only once. Its setup and teardown are not timed. 5000 columns make 500 blocks; a
            // count that is not a multiple of 10 would fail the check below.
            Machine machine(columns / COLUMNS_PER_BLOCK, COLUMNS_PER_BLOCK);
            state.SetIterationTime(secondsFor([&] { machine.registerAll(); }));
            if (machine.recorder.Info.RegisteredPVCount != columns)
                return state.SkipWithError("Not every column was registered");
        }
    };
}

Ratio const CYCLE("recorder_cycle", sampleByBlock, sampleByHand);
Ratio const SAVE("recorder_save", saveByBlock, saveByPrintf, Ratio::Timing::Manual);
// Ten times the columns: about 10 means a constant cost per column, and a clearly larger value
// means that it grows.
Ratio const GROWTH("recorder_register_growth", registerColumns(5000), registerColumns(500),
                   Ratio::Timing::Manual);

} // namespace
} // namespace kora::Bench
