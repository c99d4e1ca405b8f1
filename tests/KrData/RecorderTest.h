#pragma once

#include "KrData/KrData.h"
#include "tests/Support/PlcTest.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kora::Test {

using Lines = std::vector<std::string>;

/// The lines of a record file's text below its header and its description line.
Lines rowsOf(std::string const& text);

/// A program with a recorder on the link "Oven" that samples in each cycle onto the device "Records".
///
/// The configuration starts from the module's initial values, but files are named "data.csv", and a
/// time stamp is just "T". A test changes `config` before `enable`, and may run stepped or threaded.
class RecorderTest : public PlcTest {
protected:
    RecorderTest();

    /// Runs until the recorder is active.
    void enable();
    /// Runs until the block is idle.
    template <class Instance>
    void disable(Instance& instance)
    {
        plc.betweenCycles([&] { instance.Enable = false; });
        plc.runUntil([&] { return !instance.Active && !instance.Error; });
    }

    /// Enables a registration block for the PV on `link`, and runs until it is active or has failed.
    template <class Instance>
    Instance& activate(Instance& instance, std::string_view name, KrComIdentType* link)
    {
        plc.betweenCycles([&] {
            instance.KrLink = link;
            instance.PVName = text(name);
            instance.Enable = true;
        });
        plc.runUntil([&] { return instance.Active || instance.Error; });
        return instance;
    }

    // Each enables a new block on the recorder's link, and runs until it is active or has failed.
    KrDataRegParInstance& registerPv(std::string_view name, std::string_view unit = "",
                                     std::string_view description = "", float scaling = 0);
    KrDataRegParLimitsInstance& watchPv(std::string_view name, double lower, double upper);

    /// Enables the recorder with one DINT, "gCount", that counts the samples from 1.
    void enableWithCounter();

    /// Cuts the power between two cycles: the recorder ends, and the files of `device` and the data
    /// objects stay as they are now, with no call reaching them after it. The device is sound
    /// afterwards, and the log and the alarms tell nothing of the end.
    void failPower();
    /// Enables the recorder again, and runs until its PVs are back: the registration blocks have gone on.
    void restart();
    /// As a controller whose remanent memory has been cleared.
    void removeDataObjects();

    /// Raises `Record` and runs the cycle that takes it up, which samples nothing.
    void start();
    /// Releases `Record` and runs until all is saved, or an error shows.
    void stop();
    /// `start`, so many cycles, `stop`.
    void record(int cycles);
    /// Sets an input for one cycle, and releases it for the next.
    void pulse(KrBool& input);

    /// Of the files on the device, sorted.
    Lines files() const { return fileNames(device.directory()); }
    void removeFiles();
    std::string content(std::string const& file = "data.csv") const;
    Lines rows(std::string const& file = "data.csv") const { return rowsOf(content(file)); }
    /// The first value of each row in "data.csv", "data_1.csv" and so on, as far as they exist.
    std::vector<int> recordedCounts() const;
    /// `first` to `last`, both included.
    static std::vector<int> counts(int first, int last);

    Host::Module& module = plc.load("KrData");
    Host::Device& device = plc.device("Records");
    Host::ConfigSection config = plc.config("Oven", "DataRecorder");
    KrDataRecorderInstance& recorder = block(KrDataRecorder);
};

} // namespace kora::Test
