// The remanent buffer: what a restart finds in it, and what it makes of that.

#include "Platform/Runtime/DataObjects.h"
#include "tests/KrData/RecorderTest.h"

#include <csignal>
#include <cstring>
#include <unistd.h>

namespace kora::Test {
namespace {

using namespace testing;

constexpr Status BUFFER_UNUSABLE{0xC0900D50U};

/// The words of the buffer's head in the data object of "Oven".
enum Word {
    WRITE = 3,
    READ,
    BEGIN,
    END,
    COUNT,
};
using Image = std::vector<std::uint32_t>;

class PowerFailure : public RecorderTest {
protected:
    /// What the data object of "Oven" holds now.
    Image image()
    {
        auto const memory = plc.dataObjects().memory("krdata$0");
        Image words(memory.size() / 4);
        std::memcpy(words.data(), memory.data(), memory.size());
        return words;
    }

    /// Ends the recorder, and answers its data object as it was before.
    Image cutPower()
    {
        Image before = image();
        disable(recorder);
        return before;
    }

    static void leaveObject(Image const& image, char const* name = "krdata$0")
    {
        Runtime::DatObjCreateBlock object{
            .name = name, .length = static_cast<std::uint32_t>(image.size() * 4), .memoryType = 3};
        ASSERT_EQ(Runtime::callOnce(Runtime::DatObjCreate, object), Status{});
        std::memcpy(reinterpret_cast<void*>(object.address), image.data(), object.length);
    }

    /// The registration blocks follow the new recorder.
    void restartWith(Image const& image)
    {
        leaveObject(image);
        enable();
        plc.runFor(20ms);
    }

    Image recordUnsaved(int cycles)
    {
        start();
        plc.runFor(cycles * 10ms);
        return cutPower();
    }
};

TEST_F(PowerFailure, ObjectHasItsFixedLayoutAndGoesWithTheRecorder)
{
    enableWithCounter();
    Image const image = recordUnsaved(3);
    EXPECT_THAT(plc.dataObjects().names(), IsEmpty());

    ASSERT_THAT(image, SizeIs(3 + 100 * 256));
    // "Oven"; the head; then 2025-01-01 and the first count.
    EXPECT_THAT(Image(image.begin(), image.begin() + 13),
                ElementsAre(0x0D503312, 0x6E65764F, 0, 36 + 6 * 12, 36, 36, 36 + 8530 * 12, 6, 0, 3, 0, 0,
                            0x010107E9));
    EXPECT_THAT(Image(image.begin() + 15, image.begin() + 18), ElementsAre(1, 0, 0));
}

TEST_F(PowerFailure, ObjectsOfOthersAreLeftAlone)
{
    leaveObject({0x0D503312, 0x6E65764F, 's'}, "krdata$0");
    leaveObject({0x0D503311, 0x6E65764F, 0}, "krdata$2");
    leaveObject({0x0D503312}, "krdata$A");
    enable();
    EXPECT_THAT(plc.dataObjects().names(),
                UnorderedElementsAre("krdata$0", "krdata$1", "krdata$2", "krdata$A"));
    disable(recorder);

    for (char const index : std::string("13456789bcdefghijklmnopqrstuvwxyz"))
        leaveObject({0}, (std::string("krdata$") + index).c_str());
    enableWithCounter();
    EXPECT_THAT(plc.log(), Contains(Logged(BUFFER_UNUSABLE, _, Status(0x507C))));
    record(2);
    EXPECT_EQ(recordedCounts(), counts(1, 2));
}

TEST_F(PowerFailure, RestoredRowsWaitForAllTheirPvsAndOutlastANewConfiguration)
{
    variable<char[12]>("gText")[0] = 'x';
    enableWithCounter();
    auto& late = registerPv("gText");
    Image const image = recordUnsaved(5);
    disable(late);

    config.set("BufferSize", 500);
    restartWith(image);
    config.set("MaxFileSize", 2000);
    pulse(recorder.SnapShot);
    EXPECT_THAT(rows("Exporteddata.csv"), IsEmpty());
    EXPECT_EQ(recorder.Info.TotalSamples, 5U);

    EXPECT_EQ(registerPv("gText").StatusID, 0);
    record(2);
    EXPECT_EQ(recordedCounts(), counts(1, 7));
    EXPECT_THAT(rows(), Each(EndsWith(";x;")));
}

TEST_F(PowerFailure, SmallerBufferKeepsEveryRestoredRowAndThenHoldsNoMore)
{
    constexpr int RESTORED = 400;
    constexpr int ROWS_IN_8_KIB = (8 * 1024 - 36) / 12 / 2;
    enableWithCounter();
    Image const image = recordUnsaved(RESTORED);

    config.set("BufferSize", 8);
    restartWith(image);
    record(1);
    std::vector<int> saved = recordedCounts();
    EXPECT_EQ(saved, counts(1, RESTORED + 1));

    // Without idle time nothing is saved, and the full buffer drops its oldest rows.
    start();
    for (int cycle = 0; cycle < 1000; ++cycle) {
        plc.runTasks();
        plc.runDeferred();
    }
    int const last = static_cast<int>(recorder.Info.TotalSamples);
    stop();
    std::vector<int> const kept = counts(last - ROWS_IN_8_KIB + 1, last);
    saved.insert(saved.end(), kept.begin(), kept.end());
    EXPECT_EQ(recordedCounts(), saved);
}

/// A buffer that a restart brings down to a smaller size, and the next one back up. How many rows it
/// takes at the smaller size before the second cut, and whether those that it has not saved then run
/// round its end.
struct SmallerSpell {
    int rows;
    bool wrapped;
};

class GrowingBack : public PowerFailure, public WithParamInterface<SmallerSpell> {};

TEST_P(GrowingBack, KeepsEveryRowAndReturnsToTheConfiguredSaveInterval)
{
    constexpr std::uint32_t ENTRIES_IN_100_KIB = (100 * 1024 - 36) / 12;
    enableWithCounter();
    Image const large = recordUnsaved(400);

    config.set("BufferSize", 8);
    restartWith(large);
    record(1);
    EXPECT_EQ(recordedCounts(), counts(1, 401));
    Image const small = recordUnsaved(GetParam().rows);
    ASSERT_LT(small[END], 36 + 8 * 1024U);
    ASSERT_EQ(small[READ] > small[WRITE], GetParam().wrapped);

    config.set("BufferSize", 100);
    restartWith(small);
    start();
    plc.runFor(5s);
    // Grown back, and saved as seldom as the 10 s asked for, where 8 KiB allowed no more than 2 s.
    Image const grown = image();
    EXPECT_EQ(grown[END], 36 + ENTRIES_IN_100_KIB * 12);
    EXPECT_GT(grown[COUNT] / 2, 300U);
    plc.runFor(25s);
    auto const last = static_cast<int>(recorder.Info.TotalSamples);
    stop();

    // A start after a stop begins a new recording.
    std::vector<int> expected = counts(1, 401);
    std::vector<int> const after = counts(1, last);
    expected.insert(expected.end(), after.begin(), after.end());
    EXPECT_EQ(recordedCounts(), expected);
    EXPECT_EQ(recorder.StatusID, 0);
}

INSTANTIATE_TEST_SUITE_P(PowerFailure, GrowingBack,
                         Values(SmallerSpell{100, false}, SmallerSpell{350, true}));

TEST_F(PowerFailure, AdjustedSaveIntervalIsToldAsTheConfiguredBufferAllowsItWhileTheRingIsSmall)
{
    enableWithCounter();
    Image const large = recordUnsaved(400);
    config.set("BufferSize", 8);
    restartWith(large);
    record(1);
    Image const small = recordUnsaved(100);

    config.set("BufferSize", 100).set("SaveInterval", 60000);
    restartWith(small);
    plc.logJournal().clear();
    start();
    // 100 KiB hold 35 s of these rows, while 8 KiB would allow 2 s.
    EXPECT_THAT(plc.log(), Contains(AllOf(Logged(krDATA_WRN_SAVE_INTERVAL, IsEmpty()),
                                          Field(&Host::LogEntry::integers, ElementsAre(35)))));
    stop();
}

TEST_F(PowerFailure, RowsOfOtherColumnsAreNeverSavedUnderTheseOnes)
{
    variable<std::int16_t[2]>("gMore");
    enableWithCounter();
    Image const narrow = recordUnsaved(4);
    enable();
    auto& more = registerPv("gMore");
    Image const wide = recordUnsaved(4);

    restartWith(narrow);
    record(1);
    disable(recorder);
    disable(more);
    restartWith(wide);
    record(1);

    EXPECT_THAT(rows(), ElementsAre("T;1;0;0;"));
    EXPECT_THAT(rows("data_1.csv"), ElementsAre("T;1;"));
    EXPECT_THAT(plc.log(), Contains(Logged(BUFFER_UNUSABLE)).Times(2));
}

TEST_F(PowerFailure, HeadIsMendedOrGivenUp)
{
    struct Case {
        char const* what;
        std::function<void(Image&)> damage;
        std::vector<int> saved;
    };
    std::vector<int> const anew{1};
    Case const cases[] = {
        {"count not yet raised", [](Image& image) { image[COUNT] -= 2; }, {1, 2, 3, 4}},
        {"row cut short", [](Image& image) { --image[COUNT], image[WRITE] -= 12; }, {1, 2, 4}},
        {"count too high", [](Image& image) { image[COUNT] += 2; }, anew},
        {"other begin", [](Image& image) { image[BEGIN] = 0; }, anew},
        {"end past the object", [](Image& image) { image[END] += 12; }, anew},
        {"read past the end", [](Image& image) { image[READ] = image[END]; }, anew},
        {"write within an entry", [](Image& image) { ++image[WRITE]; }, anew},
        {"no room for a head", [](Image& image) { image.resize(COUNT); }, anew},
    };
    enableWithCounter();
    Image const sound = recordUnsaved(3);
    for (Case const& each : cases) {
        SCOPED_TRACE(each.what);
        plc.logJournal().clear();
        removeFiles();
        Image image = sound;
        each.damage(image);
        restartWith(image);
        record(1);
        EXPECT_EQ(recordedCounts(), each.saved);
        EXPECT_THAT(plc.log(), Contains(Logged(BUFFER_UNUSABLE)).Times(each.saved == anew ? 1 : 0));
        disable(recorder);
    }
}

/// A program that records a counter in `directory`, for as many cycles as it is told.
class CountingMachine {
public:
    explicit CountingMachine(std::filesystem::path const& directory) : plc(directory)
    {
        plc.load("KrData");
        plc.device("Records", directory / "records");
        plc.config("Oven", "DataRecorder").set("FileNamePattern", "data.csv").set("TimeStampPattern", "T");
        plc.config("Oven", "DataRecorder").set("MaxFileSize", 10).set("MaxNumberOfFiles", 5);
        plc.variable("gCount", count_);
        recorder.KrLink = registration_.KrLink = plc.link("Oven");
        recorder.DeviceName = "Records";
        recorder.SamplingTime = 10;
        registration_.PVName = "gCount";
        plc.task(10ms).add([this] {
            count_ = static_cast<std::int32_t>(recorder.Info.TotalSamples) + 1;
            KrDataRegPar(&registration_);
            KrDataRecorder(&recorder);
        });
        recorder.Enable = registration_.Enable = true;
        plc.runUntil([&] { return recorder.Info.RegisteredPVCount == 1; });
    }

    ~CountingMachine()
    {
        recorder.Record = false;
        plc.runFor(100ms);
        recorder.Enable = registration_.Enable = false;
        plc.runFor(100ms);
    }

    void recordUpTo(std::uint32_t samples)
    {
        recorder.Record = true;
        plc.runUntil([&] { return recorder.Info.TotalSamples == samples; });
    }

    Host::Plc plc;
    KrDataRecorderInstance recorder{};

private:
    KrDataRegParInstance registration_{};
    std::int32_t count_ = 0;
};

TEST(KilledProcess, GoesOnWithItsRowsItsFileAndItsCount)
{
    Host::TemporaryDirectory const directory;
    auto const recordAndDie = [&] {
        CountingMachine machine(directory.path());
        machine.recordUpTo(2100);
        kill(getpid(), SIGKILL);
    };
    ASSERT_EXIT(recordAndDie(), KilledBySignal(SIGKILL), "");

    {
        CountingMachine machine(directory.path());
        EXPECT_EQ(machine.recorder.Info.TotalSamples, 2100U);
        EXPECT_EQ(machine.recorder.Info.FileCount, 2);
        machine.recordUpTo(2110);
    }
    auto const records = directory.path() / "records";
    ASSERT_THAT(fileNames(records), ElementsAre("data.csv", "data_1.csv"));
    int count = 0;
    for (std::string const& file : fileNames(records))
        for (std::string const& row : rowsOf(readFile(records / file)))
            ASSERT_EQ(row, "T;" + std::to_string(++count) + ';');
    EXPECT_EQ(count, 2110);
}

} // namespace
} // namespace kora::Test
