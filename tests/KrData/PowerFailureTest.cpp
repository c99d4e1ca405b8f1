// The remanent buffer: what a restart finds in it, and what it makes of that.

#include "Platform/Runtime/DataObjects.h"
#include "tests/KrData/FilesTest.h"

#include <csignal>
#include <cstring>
#include <unistd.h>

namespace kora::Test {
namespace {

using namespace testing;

constexpr Status BUFFER_UNUSABLE{0xC0900D50U};
constexpr Status NO_SAVE_INTERVAL{0xC0900D4EU};
constexpr Status NO_MEMORY{0x507CU};
// The head takes 36 of the 8192 bytes, and the other 8156 hold 679 whole entries of 12 bytes. A
// row with one PV takes two entries, one for its time and one for its value, so 339 rows fit.
constexpr int ROWS_IN_8_KIB = (8 * 1024 - 36) / 12 / 2;

/// The words of the buffer's head in the data object of "Oven".
enum Word {
    // Words 0 to 2 name the owner, and the head begins here. The offsets in it count bytes from
    // this word, so the first entry, at 36, is word 3 + 36 / 4 = 12 of the image.
    WRITE = 3,
    READ,
    BEGIN,
    END,
    COUNT,
};
using Image = std::vector<std::uint32_t>;

class PowerFailure : public RecorderTest {
protected:
    /// What the data object of "Oven" holds now; empty without one.
    Image image()
    {
        for (std::string const& name : plc.dataObjects().names()) {
            auto const memory = plc.dataObjects().memory(name);
            Image words(memory.size() / 4);
            std::memcpy(words.data(), memory.data(), words.size() * 4);
            // The size is checked first because a test leaves an object of a single word, where
            // `words[1]` would lie past the end. The second constant is the text "Oven" with its
            // first letter in the lowest byte.
            if (words.size() > 1 && words[0] == 0x0D503312 && words[1] == 0x6E65764F)
                return words;
        }
        return {};
    }

    // Fills the new object through the address that the create call returns. A failed ASSERT
    // leaves this helper but not the test that called it.
    static void leaveObject(Image const& image, char const* name = "krdata$0")
    {
        Runtime::DatObjCreateBlock object{
            .name = name, .length = static_cast<std::uint32_t>(image.size() * 4), .memoryType = 3};
        ASSERT_EQ(Runtime::callOnce(Runtime::DatObjCreate, object), Status{});
        std::memcpy(reinterpret_cast<void*>(object.address), image.data(), object.length);
    }

    /// As if the power had failed while the object of "Oven" held `image`.
    void restartWith(Image const& image)
    {
        // The old objects go first so that the name is free, and the recorder is enabled last
        // because it looks for its buffer then. The caller must have ended the recorder before, by
        // `failPower` or `disable`.
        removeDataObjects();
        leaveObject(image);
        restart();
    }

    void recordUnsaved(int cycles)
    {
        // No `stop` follows, since that would save the rows. What the automatic save has not taken
        // by the end of the cycles is left in the data object alone.
        start();
        plc.runFor(cycles * 10ms);
        failPower();
    }
};

TEST_F(PowerFailure, ObjectHasItsFixedLayoutAndGoesWithTheRecorder)
{
    enableWithCounter();
    start();
    plc.runFor(30ms);
    Image const image = this->image();
    // Disabling deletes the object, so the copy has to be taken before.
    disable(recorder);
    EXPECT_THAT(plc.dataObjects().names(), IsEmpty());

    // The three owner words precede 100 KiB of head and ring. Three samples in 30 ms make six
    // entries, which puts the write offset at 36 + 6 * 12 = 108, and (102400 - 36) / 12 gives room
    // for 8530 entries.
    ASSERT_THAT(image, SizeIs(3 + 100 * 256));
    // "Oven"; the head; then 2025-01-01 and the first count.
    EXPECT_THAT(Image(image.begin(), image.begin() + 13),
                ElementsAre(0x0D503312, 0x6E65764F, 0, 36 + 6 * 12, 36, 36, 36 + 8530 * 12, 6, 0, 3, 0, 0,
                            0x010107E9));
    EXPECT_THAT(Image(image.begin() + 15, image.begin() + 18), ElementsAre(1, 0, 0));
}

TEST_F(PowerFailure, ObjectsOfOthersAreLeftAlone)
{
    // The third word makes the owner "Ovens", which shares its first four letters with "Oven".
    // Comparing less than the whole name would take this object for the recorder's own.
    leaveObject({0x0D503312, 0x6E65764F, 's'}, "krdata$0");
    leaveObject({0x0D503311, 0x6E65764F, 0}, "krdata$2");
    leaveObject({0x0D503312}, "krdata$A");
    leaveObject({0, 0x6E6C694B, 0}, "krdata$3"); // "Kiln" was making it when the power failed.
    enable();
    EXPECT_THAT(plc.dataObjects().names(),
                UnorderedElementsAre("krdata$0", "krdata$1", "krdata$2", "krdata$3", "krdata$A"));
    disable(recorder);

    // With 0, 2, 3 and A still in place, these 32 names use up the ten digits and 26 letters; "a"
    // is left out because `krdata$A` stands for it. The recorder then logs that it gets no object,
    // yet still has to record.
    for (char const index : std::string("1456789bcdefghijklmnopqrstuvwxyz"))
        leaveObject({0x0D503311}, (std::string("krdata$") + index).c_str());
    enableWithCounter();
    EXPECT_THAT(plc.log(), Contains(Logged(BUFFER_UNUSABLE, _, Status(0x507C))));
    record(2);
    EXPECT_EQ(recordedCounts(), counts(1, 2));
}

TEST_F(PowerFailure, SaveThatWaitsForIdleTimeWhenThePowerFailsWritesNothing)
{
    config.set("SaveInterval", 2000);
    enableWithCounter();
    start();
    // Tasks and deferred work run here, but idle work does not. The 300 cycles take 3 s, so the
    // save that falls due after 2 s stays queued, as the pending count below confirms.
    for (int cycle = 0; cycle < 300; ++cycle) {
        plc.runTasks();
        plc.runDeferred();
    }
    ASSERT_EQ(plc.idle().pending(), 1U);
    failPower();
    EXPECT_THAT(files(), IsEmpty());

    restart();
    record(10);
    EXPECT_EQ(recordedCounts(), counts(1, 310));
}

TEST_F(PowerFailure, RestoredRowsWaitForAllTheirPvsAndOutlastANewConfiguration)
{
    variable<char[12]>("gText")[0] = 'x';
    enableWithCounter();
    auto& late = registerPv("gText");
    recordUnsaved(5);
    // With this block off, the restart brings back "gCount" alone, and the restored rows lack one
    // of their two columns. Until "gText" is registered again they may be neither exported nor
    // lost.
    disable(late);

    config.set("BufferSize", 500);
    restart();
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
    // More than the 339 rows that 8 KiB hold, so the ring cannot come down to its new size until
    // these rows have been saved.
    constexpr int RESTORED = 400;
    enableWithCounter();
    recordUnsaved(RESTORED);

    config.set("BufferSize", 8);
    restart();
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
    // Both ends are included, so this is exactly 339 rows: with `last` at 1000 it runs from 662 to
    // 1000.
    std::vector<int> const kept = counts(last - ROWS_IN_8_KIB + 1, last);
    saved.insert(saved.end(), kept.begin(), kept.end());
    EXPECT_EQ(recordedCounts(), saved);
}

TEST_F(PowerFailure, BufferRaisedBeforeARestartIsSavedAsSeldomAsTheConfigurationAsks)
{
    config.set("BufferSize", 8);
    enableWithCounter();
    recordUnsaved(300);
    std::string const small = plc.dataObjects().names().at(0);

    config.set("BufferSize", 100);
    restart();
    // The larger ring gets an object of its own while the old one still holds its name, so the
    // name has to change.
    EXPECT_THAT(plc.dataObjects().names(), ElementsAre(Ne(small)));
    EXPECT_THAT(image(), SizeIs(3 + 100 * 256));
    plc.logJournal().clear();
    start();
    plc.runFor(5s);
    // The restored rows are saved at once, and the next save is 10 s away.
    EXPECT_GT(image()[COUNT] / 2, 400U);
    EXPECT_EQ(recorder.StatusID, 0);
    plc.runFor(10s);
    auto const last = static_cast<int>(recorder.Info.TotalSamples);
    stop();
    EXPECT_EQ(recordedCounts(), counts(1, last));
    EXPECT_THAT(plc.log(), IsEmpty());

    // A ring of that size that runs round its end stays where it is.
    std::string const large = plc.dataObjects().names().at(0);
    // Without automatic saves nothing leaves the ring, and the 5000 rows of 50 s exceed the 8530 /
    // 2 = 4265 that fit, so it must wrap.
    config.set("AutoSave", false);
    start();
    plc.runFor(50s);
    failPower();
    ASSERT_GE(image()[READ], image()[WRITE]);
    // At 36 the rows would lie in one piece from the start of the ring, and the wrapped case would
    // go untested.
    ASSERT_NE(image()[WRITE], 36U);
    restart();
    EXPECT_THAT(plc.dataObjects().names(), ElementsAre(large));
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
    recordUnsaved(400);

    config.set("BufferSize", 8);
    restart();
    // Stopping saves all 401 rows, which frees the ring to shrink. From here on `END`, not the
    // length of the object, tells how large the ring is.
    record(1);
    EXPECT_EQ(recordedCounts(), counts(1, 401));
    // 100 rows are 200 entries and stay clear of the end at 679. 350 rows are 700 entries, so the
    // last of them go to the start again, where a save has made room.
    recordUnsaved(GetParam().rows);
    Image const small = image();
    ASSERT_LT(small[END], 36 + 8 * 1024U);
    ASSERT_EQ(small[READ] > small[WRITE], GetParam().wrapped);

    config.set("BufferSize", 100);
    restart();
    start();
    plc.runFor(5s);
    // Grown back, and saved as seldom as the 10 s asked for, where 8 KiB allowed no more than 2 s.
    Image const grown = image();
    EXPECT_EQ(grown[END], 36 + ENTRIES_IN_100_KIB * 12);
    // A save every 2 s would leave about 200 rows at most. More than 300 of the 500 taken in 5 s
    // show that the longer interval is in force.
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
    recordUnsaved(400);
    config.set("BufferSize", 8);
    restart();
    record(1);
    // This cut leaves unsaved rows in a ring that is already small, so the next start comes while
    // the ring has yet to grow. The interval must follow `BufferSize` and not that ring.
    recordUnsaved(100);

    config.set("BufferSize", 100).set("SaveInterval", 60000);
    restart();
    plc.logJournal().clear();
    start();
    // 100 KiB hold 35 s of these rows, while 8 KiB would allow 2 s.
    EXPECT_THAT(plc.log(), Contains(AllOf(Logged(krDATA_WRN_SAVE_INTERVAL, IsEmpty()),
                                          Field(&Host::LogEntry::integers, ElementsAre(35)))));
    stop();
}

TEST_F(PowerFailure, FullRingBroughtDownGrowsBackWithoutAutoSave)
{
    config.set("AutoSave", false);
    enableWithCounter();
    // This recording is completed and saved, so the restart below finds no rows that would keep
    // the ring from shrinking at once.
    record(1);
    failPower();
    config.set("BufferSize", 8);
    restart();
    start();
    plc.runFor(700 * 10ms);
    auto const beforeCut = static_cast<int>(recorder.Info.TotalSamples);
    failPower();
    Image const small = image();
    ASSERT_LT(small[END], 36 + 8 * 1024U);
    // 700 rows overfill the ring, so the next row goes where the oldest one lies and both offsets
    // are equal. As they are past 36, the rows lie in two pieces, which growing has to join in the
    // right order.
    ASSERT_EQ(small[READ], small[WRITE]);
    ASSERT_GT(small[READ], 36U);

    config.set("BufferSize", 100);
    restart();
    start();
    plc.runFor(2000 * 10ms);
    auto const last = static_cast<int>(recorder.Info.TotalSamples);
    stop();

    // The second recording as a buffer of 8 KiB kept it, and then as one of 100 KiB.
    std::vector<int> expected = counts(1, 1);
    // With `beforeCut` at 700, rows 362 to 700 survive the small ring. The 2000 that follow make
    // 2339 in all, fewer than the 4265 that 100 KiB hold, so no more are dropped.
    std::vector<int> const kept = counts(beforeCut - ROWS_IN_8_KIB + 1, last);
    expected.insert(expected.end(), kept.begin(), kept.end());
    EXPECT_EQ(recordedCounts(), expected);
    EXPECT_THAT(plc.dataObjects().names(), SizeIs(1));
}

/// Each change of a data object in turn is the last before the power fails, while a restart makes the
/// buffer larger.
TEST_F(PowerFailure, CutAtAnyStepOfGrowingTheBufferLosesAndDoublesNoRow)
{
    config.set("AutoSave", false);
    enableWithCounter();
    // Rows in one piece, and rows that run round the end of a full ring.
    for (int const recorded : {300, 400}) {
        SCOPED_TRACE(recorded);
        disable(recorder);
        removeDataObjects();
        config.set("BufferSize", 8);
        restart();
        recordUnsaved(recorded);
        Image const small = image();
        config.set("BufferSize", 100);

        // The fault strikes one change later in each round. The loop ends with the first round in
        // which growing is done before the fault is reached, or with a failed check, without which
        // it might never end.
        for (int changes = 0; !HasFailure(); ++changes) {
            SCOPED_TRACE(changes);
            removeDataObjects();
            leaveObject(small);
            removeFiles();
            plc.dataObjects().failChangesAfter(changes);
            enable();
            bool const cutWhileGrowing = !plc.dataObjects().isFaultPending();
            // The recorder has to end while the fault still stands, or its end would delete the
            // objects that the cut left behind. Only then may `repair` follow.
            disable(recorder);
            plc.dataObjects().repair();

            restart();
            EXPECT_EQ(recorder.Info.TotalSamples, static_cast<std::uint32_t>(recorded));
            record(100);
            // Of 300 rows none is dropped, and 1 to 400 are expected. Of 400 rows the ring had
            // already lost the first 61, which leaves 62 to 500.
            EXPECT_EQ(recordedCounts(), counts(std::max(1, recorded - ROWS_IN_8_KIB + 1), recorded + 100));
            EXPECT_THAT(plc.dataObjects().names(), SizeIs(1));
            EXPECT_EQ(image().size(), 3 + 100 * 256U);
            disable(recorder);
            if (!cutWhileGrowing) {
                // Makes sure that the rounds before have really cut several separate steps.
                EXPECT_GT(changes, 4);
                break;
            }
        }
    }
}

/// Remanent memory that has no room for a second object.
TEST_F(PowerFailure, BufferThatCannotGrowKeepsItsSizeAndTheLogTellsWhy)
{
    config.set("BufferSize", 8).set("AutoSave", false);
    enableWithCounter();
    recordUnsaved(300);
    plc.dataObjects().refusesCreation = true;
    config.set("BufferSize", 100);
    plc.logJournal().clear();
    restart();
    EXPECT_THAT(plc.log(), ElementsAre(AllOf(Logged(BUFFER_UNUSABLE, IsEmpty(), NO_MEMORY),
                                             Field(&Host::LogEntry::integers, ElementsAre(8)))));
    // 300 rows of 24 bytes.
    EXPECT_EQ(recorder.Info.CurrentBufferSize, 7);
    record(30);
    EXPECT_EQ(recordedCounts(), counts(1, 330));
    disable(recorder);
    removeFiles();

    // A ring of 1 KiB fills in 0.34 s at 10 ms, too soon for any save.
    config.set("BufferSize", 1).set("AutoSave", true);
    recorder.SamplingTime = 100;
    // Creation must work once more, so that the object of 1 KiB exists before growing it is
    // refused.
    plc.dataObjects().refusesCreation = false;
    enable();
    // At a sampling time of 100 ms these 1.2 s give 12 samples. The faster sampling that the small
    // ring cannot serve is set after the cut, so it is the start below that fails.
    recordUnsaved(120);
    plc.dataObjects().refusesCreation = true;
    config.set("BufferSize", 100);
    recorder.SamplingTime = 10;
    restart();
    plc.logJournal().clear();
    start();
    EXPECT_EQ(recorder.StatusID, krDATA_ERR_RECORD_FAILURE);
    EXPECT_THAT(plc.log(), Contains(Logged(krDATA_ERR_RECORD_FAILURE, _, NO_SAVE_INTERVAL)));
}

TEST_F(PowerFailure, RowsOfOtherColumnsAreNeverSavedUnderTheseOnes)
{
    variable<std::int16_t[2]>("gMore");
    enableWithCounter();
    recordUnsaved(4);
    Image const narrow = image();
    removeDataObjects();
    enable();
    auto& more = registerPv("gMore");
    recordUnsaved(4);
    Image const wide = image();

    // Rows of one PV meet two PVs here, and rows of two PVs meet one PV below. Either way the
    // buffer is given up with a log entry, and the count begins again at 1.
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
    // Three samples leave `COUNT` at 6 and `WRITE` at 108. With `COUNT` at 4 the offsets still
    // show all three rows. With 5 and 96 the third row has a time but no value and is dropped, yet
    // the next count is 4, because the total of samples is kept apart from the rows.
    Case const cases[] = {
        {"count not yet raised", [](Image& image) { image[COUNT] -= 2; }, {1, 2, 3, 4}},
        {"row cut short", [](Image& image) { --image[COUNT], image[WRITE] -= 12; }, {1, 2, 4}},
        {"count too high", [](Image& image) { image[COUNT] += 2; }, anew},
        {"other begin", [](Image& image) { image[BEGIN] = 0; }, anew},
        {"end past the object", [](Image& image) { image[END] += 12; }, anew},
        {"read past the end", [](Image& image) { image[READ] = image[END]; }, anew},
        {"write within an entry", [](Image& image) { ++image[WRITE]; }, anew},
        {"nothing but the owner", [](Image& image) { image.resize(WRITE); }, anew},
        {"no room for a head", [](Image& image) { image.resize(COUNT); }, anew},
    };
    enableWithCounter();
    recordUnsaved(3);
    Image const sound = image();
    for (Case const& each : cases) {
        SCOPED_TRACE(each.what);
        plc.logJournal().clear();
        removeFiles();
        // Each case damages a fresh copy, so that the damages do not add up.
        Image image = sound;
        each.damage(image);
        restartWith(image);
        record(1);
        EXPECT_EQ(recordedCounts(), each.saved);
        // A buffer that is given up is logged once, and one that could be mended is not logged at
        // all.
        EXPECT_THAT(plc.log(), Contains(Logged(BUFFER_UNUSABLE)).Times(each.saved == anew ? 1 : 0));
        disable(recorder);
    }
}

/// A recording that power failures interrupt while its `BufferSize` changes, with a file type, and
/// with or without `AutoSave`.
class Restarts : public FilesTest, public WithParamInterface<std::tuple<KrDataFileTypeEnum, bool>> {
protected:
    Restarts()
    {
        config.set("Format/FileType", std::get<0>(GetParam())).set("AutoSave", std::get<1>(GetParam()));
    }

    std::vector<int> kept() const
    {
        return std::get<0>(GetParam()) == krDATA_FILE_TYPE_PDF ? reportedCounts() : recordedCounts();
    }

    // Call it with the recorder ended, since the new size and sampling time are taken up by the
    // restart.
    void resize(int kibibytes, KrTime samplingTime)
    {
        config.set("BufferSize", kibibytes);
        recorder.SamplingTime = samplingTime;
        restart();
        start();
        ASSERT_EQ(recorder.StatusID, 0);
    }
};

TEST_P(Restarts, AcrossBufferSizesKeepEverySampleOnceAndInOrder)
{
    config.set("BufferSize", 1);
    recorder.SamplingTime = 100;
    enableWithCounter();
    start();
    plc.runFor(1200ms);
    failPower();
    // A start that 1 KiB could not serve at 10 ms.
    resize(100, 10);
    plc.runFor(30s);
    failPower();
    for (int const smaller : {50, 30, 8}) {
        resize(smaller, 10);
        plc.runFor(smaller == 8 ? 4s : 1s);
        failPower();
    }
    resize(100, 10);
    plc.runFor(5s);
    stop();
    std::vector<int> expected = counts(1, samples);
    // The runs give 12, 3000, 100, 100, 400 and 500 samples, 4112 together, so the bound fails if
    // one of them stood still.
    ASSERT_GT(samples, 4100);

    // A new object of 1 KiB, found empty.
    disable(recorder);
    resize(1, 100);
    ASSERT_EQ(plc.dataObjects().memory(plc.dataObjects().names().at(0)).size(), 12 + 1024U);
    plc.runFor(2s);
    stop();
    std::vector<int> const second = counts(1, samples);
    expected.insert(expected.end(), second.begin(), second.end());
    // The stop has saved all rows, so this cut leaves a small ring without rows, and the larger
    // one has to grow from that.
    failPower();
    resize(100, 10);
    plc.runFor(30s);
    stop();
    std::vector<int> const third = counts(1, samples);
    expected.insert(expected.end(), third.begin(), third.end());

    EXPECT_EQ(kept(), expected);
    EXPECT_EQ(recorder.StatusID, 0);
    EXPECT_THAT(plc.log(), Not(Contains(Logged(BUFFER_UNUSABLE))));
}

INSTANTIATE_TEST_SUITE_P(, Restarts, Combine(Values(krDATA_FILE_TYPE_CSV, krDATA_FILE_TYPE_PDF), Bool()),
                         [](auto const& test) {
                             return std::string(std::get<0>(test.param) == krDATA_FILE_TYPE_PDF ? "Pdf"
                                                                                                : "Csv") +
                                    (std::get<1>(test.param) ? "AutoSave" : "WithoutAutoSave");
                         });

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
        // The count is set before the blocks run, so the recorder samples the number of the sample
        // it is taking. As it derives from `TotalSamples`, a new process goes on counting where
        // the buffer left off.
        plc.task(10ms).add([this] {
            count_ = static_cast<std::int32_t>(recorder.Info.TotalSamples) + 1;
            KrDataRegPar(&registration_);
            KrDataRecorder(&recorder);
        });
        recorder.Enable = registration_.Enable = true;
        plc.runUntil([&] { return recorder.Info.RegisteredPVCount == 1; });
    }

    // `Record` falls first and gets 100 ms for the last save before the blocks are disabled.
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
        // Waits for the exact number, so `samples` must not be below the present total.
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
    // The lambda runs in a child process, and SIGKILL ends that without running a destructor. The
    // machine below can only go on from what the directory holds.
    ASSERT_EXIT(recordAndDie(), KilledBySignal(SIGKILL), "");

    {
        CountingMachine machine(directory.path());
        EXPECT_EQ(machine.recorder.Info.TotalSamples, 2100U);
        EXPECT_EQ(machine.recorder.Info.FileCount, 2);
        machine.recordUpTo(2110);
    }
    auto const records = directory.path() / "records";
    ASSERT_THAT(fileNames(records), ElementsAre("data.csv", "data_1.csv"));
    // The count runs on from "data.csv" into "data_1.csv", so a row lost, doubled or out of order
    // shows up across the change of files too.
    int count = 0;
    for (std::string const& file : fileNames(records))
        for (std::string const& row : rowsOf(readFile(records / file)))
            ASSERT_EQ(row, "T;" + std::to_string(++count) + ';');
    EXPECT_EQ(count, 2110);
}

} // namespace
} // namespace kora::Test
