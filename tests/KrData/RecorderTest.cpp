/*
 * Drives a recorder block through simulated controller cycles and reads back the files it writes.
 * Inputs change between cycles, and the helpers then run the controller until the block's outputs
 * show that the step is done. A power failure is played by copying the data objects, ending the
 * recorder with its device gone, and putting the copies back, so that the next `restart` finds the
 * buffer as it was. A test calls `enable` or `enableWithCounter` first, then `start` and `stop`,
 * and compares `recordedCounts` with `counts`.
 */
#include "tests/KrData/RecorderTest.h"

#include "Platform/Runtime/DataObjects.h"

#include <cstring>
#include <map>
#include <numeric>

namespace kora::Test {

Lines rowsOf(std::string const& text)
{
    constexpr std::size_t HEAD_LINES = 5;
    Lines lines;
    for (std::size_t begin = 0, end = 0; begin < text.size(); begin = end + 2) {
        // A last line without a line break ends at the end of the text. A text with fewer lines
        // than the head gives no rows.
        end = std::min(text.find("\r\n", begin), text.size());
        lines.push_back(text.substr(begin, end - begin));
    }
    return {lines.begin() + std::min(HEAD_LINES, lines.size()), lines.end()};
}

RecorderTest::RecorderTest()
{
    config.set("FileNamePattern", "data.csv").set("TimeStampPattern", "T");
    recorder.KrLink = plc.link("Oven");
    recorder.DeviceName = text("Records");
    recorder.SamplingTime = 10;
}

void RecorderTest::enable()
{
    plc.betweenCycles([&] { recorder.Enable = true; });
    plc.runUntil([&] { return recorder.Active; });
}

KrDataRegParInstance& RecorderTest::registerPv(std::string_view name, std::string_view unit,
                                               std::string_view description, float scaling)
{
    auto& instance = block(KrDataRegPar);
    instance.Unit = text(unit);
    instance.Description = text(description);
    instance.ScalingFactor = scaling;
    return activate(instance, name, recorder.KrLink);
}

KrDataRegParLimitsInstance& RecorderTest::watchPv(std::string_view name, double lower, double upper)
{
    auto& instance = block(KrDataRegParLimits);
    instance.LowerLimit = lower;
    instance.UpperLimit = upper;
    return activate(instance, name, recorder.KrLink);
}

void RecorderTest::enableWithCounter()
{
    auto& count = variable<std::int32_t>("gCount") = 1;
    // The value is the number of the next sample. After a restart that restores five rows it is 6,
    // so a gap or a repeat shows in the file.
    task.add([this, &count] { count = static_cast<std::int32_t>(recorder.Info.TotalSamples) + 1; });
    enable();
    registerPv("gCount");
}

void RecorderTest::failPower()
{
    plc.scheduler().requireStepped();
    struct Kept {
        std::string name;
        std::uint8_t memoryType;
        std::vector<std::byte> bytes;
    };
    // The bytes are copied out now because disabling the recorder deletes its object.
    std::vector<Kept> objects;
    for (std::string const& name : plc.dataObjects().names()) {
        Runtime::DatObjInfoBlock info{.name = name.c_str()};
        Runtime::callOnce(Runtime::DatObjInfo, info);
        std::span<std::byte> const memory = plc.dataObjects().memory(name);
        objects.push_back({name, info.memoryType, {memory.begin(), memory.end()}});
    }
    std::vector<Host::LogEntry> const log = plc.log();
    std::vector<Host::AlarmEvent> const alarms = plc.alarmJournal().entries();

    // With the device gone, ending the recorder cannot save the rows that the power failure is
    // meant to leave unsaved.
    device.vanish();
    disable(recorder);
    // Clears what the ended recorder may have left, so that each name is free to be created again.
    removeDataObjects();
    for (Kept const& object : objects) {
        Runtime::DatObjCreateBlock made{.name = object.name.c_str(),
                                        .length = static_cast<std::uint32_t>(object.bytes.size()),
                                        .memoryType = object.memoryType};
        ASSERT_EQ(Runtime::callOnce(Runtime::DatObjCreate, made), Status{});
        std::memcpy(reinterpret_cast<void*>(made.address), object.bytes.data(), object.bytes.size());
    }
    // Ending the recorder without its device may add entries, so both journals are set back to
    // their copies.
    plc.logJournal().clear();
    for (Host::LogEntry const& entry : log)
        plc.logJournal().add(entry);
    plc.alarmJournal().clear();
    for (Host::AlarmEvent const& event : alarms)
        plc.alarmJournal().add(event);
    device.repair();
}

void RecorderTest::removeDataObjects()
{
    for (std::string const& name : plc.dataObjects().names()) {
        Runtime::DatObjInfoBlock info{.name = name.c_str()};
        Runtime::callOnce(Runtime::DatObjInfo, info);
        Runtime::DatObjDeleteBlock gone{.identifier = info.identifier};
        ASSERT_EQ(Runtime::callOnce(Runtime::DatObjDelete, gone), Status{});
    }
}

void RecorderTest::restart()
{
    enable();
    plc.runUntil([&] { return recorder.Info.RegisteredPVCount > 0; });
}

void RecorderTest::start()
{
    plc.betweenCycles([&] { recorder.Record = true; });
    plc.cycle();
}

void RecorderTest::stop()
{
    plc.betweenCycles([&] { recorder.Record = false; });
    // This cycle lets the block see `Record` fall. Polled earlier, `CommandBusy` could still be
    // false from before, and the wait would end too soon.
    plc.cycle();
    plc.runUntil([&] { return !recorder.CommandBusy; });
}

void RecorderTest::record(int cycles)
{
    start();
    plc.runFor(cycles * 10ms);
    stop();
}

void RecorderTest::pulse(KrBool& input)
{
    // The second cycle shows the block the released input, so that a further pulse is a new edge.
    for (bool const level : {true, false}) {
        plc.betweenCycles([&] { input = level; });
        plc.cycle();
    }
}

void RecorderTest::removeFiles()
{
    for (std::string const& file : files())
        std::filesystem::remove(device.directory() / file);
}

std::string RecorderTest::content(std::string const& file) const
{
    return readFile(device.directory() / file);
}

std::vector<int> RecorderTest::recordedCounts() const
{
    // Ordered by number, since by name "data_10.csv" would come before "data_2.csv". "data.csv"
    // counts as 0, and exported files are passed over because their names begin differently.
    std::map<int, std::string> bySuffix;
    for (std::string const& file : files())
        if (file.starts_with("data"))
            bySuffix[file == "data.csv" ? 0 : std::stoi(file.substr(file.find('_') + 1))] = file;
    std::vector<int> values;
    for (auto const& entry : bySuffix)
        for (std::string const& row : rows(entry.second))
            values.push_back(std::stoi(row.substr(row.find(';') + 1)));
    return values;
}

std::vector<int> RecorderTest::counts(int first, int last)
{
    // `last` may be one less than `first`, which gives an empty list, but no lower.
    std::vector<int> values(last - first + 1);
    std::iota(values.begin(), values.end(), first);
    return values;
}

} // namespace kora::Test
