#include "tests/KrData/FilesTest.h"

#include <cstring>
#include <map>

namespace kora::Test {

FilesTest::FilesTest()
{
    config.set("SaveInterval", 2000).set("MaxNumberOfFiles", 100);
    task.add([this] {
        if (recorder.Info.TotalSamples > 0)
            samples = static_cast<int>(recorder.Info.TotalSamples);
    });
}

std::vector<int> FilesTest::reportedCounts() const
{
    std::map<int, std::string> bySuffix;
    for (std::string const& file : files())
        if (file.starts_with("data") && file.ends_with(".pdf"))
            bySuffix[file == "data.pdf" ? 0 : std::stoi(file.substr(file.find('_') + 1))] = file;
    std::vector<int> values;
    for (auto const& entry : bySuffix)
        for (Lines const& page : pdfPages(path(entry.second)))
            for (std::string const& line : page)
                if (line.starts_with("T "))
                    values.push_back(std::stoi(line.substr(2)));
    return values;
}

void FilesTest::acknowledge()
{
    pulse(recorder.ErrorReset);
    plc.runFor(100ms);
}

void FilesTest::failPower()
{
    std::string const name = plc.dataObjects().names().at(0);
    std::span<std::byte> const memory = plc.dataObjects().memory(name);
    std::vector const kept(memory.begin(), memory.end());
    Runtime::DatObjInfoBlock info{.name = name.c_str()};
    callOnce(Runtime::DatObjInfo, info);

    disable(recorder);
    Runtime::DatObjCreateBlock create{
        .name = name.c_str(), .length = info.length, .memoryType = info.memoryType};
    ASSERT_EQ(callOnce(Runtime::DatObjCreate, create), Status{});
    std::memcpy(plc.dataObjects().memory(name).data(), kept.data(), kept.size());
    device.repair();
}

void FilesTest::restart()
{
    enable();
    plc.runUntil([&] { return recorder.Info.RegisteredPVCount > 0; });
}

} // namespace kora::Test
