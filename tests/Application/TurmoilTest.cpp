/// All eleven blocks in two tasks, with real deferred and idle threads, under random inputs.

#include "Host/Services/EventService.h"
#include "Host/Services/FaceplateService.h"
#include "KrData/KrData.h"
#include "KrRecipe/KrRecipe.h"
#include "examples/Declarations/RecorderConfigType.h"
#include "tests/Support/PlcTest.h"

#include <cstring>
#include <random>

namespace kora::Test {
namespace {

using namespace testing;

/// Changes the inputs of one block, in that block's task.
class Dice {
public:
    explicit Dice(unsigned seed) : random_(seed) {}

    // Gives 0 to limit - 1, so the limit must not be 0.
    unsigned below(unsigned limit) { return static_cast<unsigned>(random_() % limit); }
    bool oneIn(unsigned cycles) { return below(cycles) == 0; }

    /// Each input changes its level about once in so many cycles.
    void flip(unsigned cycles, std::initializer_list<KrBool*> inputs)
    {
        for (KrBool* input : inputs)
            if (oneIn(cycles))
                *input = !*input;
    }

private:
    std::mt19937 random_;
};

// Lets blocks of both modules work on four links while their inputs change at random. Inputs
// change only inside the task that calls the block; the test's own thread disturbs the services
// and devices from outside. The flag `playing` is what stops the changes before the blocks are run
// down.
class Turmoil : public PlcTest {
protected:
    Turmoil()
    {
        for (char const* link : LINKS) {
            // Every link is configured for recipes and for recording, although its own blocks need
            // only one of them, since blocks wander to other links.
            for (char const* section : {"kora.Recipe.Csv", "kora.Recipe.Xml"})
                plc.config(link, section)
                    .set("Auditing/Type", 1)
                    .set("Signature/Type", 1)
                    .set("Encryption", true);
            plc.config(link, "DataRecorder")
                .set("SaveInterval", 2000)
                .set("OverwriteOldestFile", true)
                .set("MaxFileSize", 1);
            links.push_back(plc.link(link));
        }
        plc.config("Xml", "kora.Recipe.Xml").set("AutoSave/Type", 1).set("AutoSave/Interval", 1);
        plc.config("Report", "DataRecorder").set("Format/FileType", krDATA_FILE_TYPE_PDF);
        // Comes after the links of LINKS, so that the index std::size(LINKS) picks a link that is
        // null.
        links.push_back(nullptr);

        // Time flies, so that saves come while recording.
        tasks[0]->add(
            [this, milliseconds = 0U]() mutable { plc.clock().setMilliseconds(milliseconds += 100); });
        addRecipeBlocks(KrRecipeCsv, "Csv");
        addRecipeBlocks(KrRecipeXml, "Xml");
        addRecorderBlocks("Record");
        addRecorderBlocks("Report");
    }

    /// A block in either task that is enabled most of the time, and now and then on another link.
    template <class Instance, class Play>
    Instance& add(void (*entry)(Instance*), std::string const& link, Play play)
    {
        // The number of blocks so far gives each one a sequence of its own, which does not depend
        // on how the threads interleave. The base seed is a multiple of 100 and there are 20
        // blocks, so the sequences of neighbouring run seeds do not overlap.
        Dice dice(static_cast<unsigned>(seed + instances.size()));
        Host::Task& inTask = *tasks[dice.below(2)];
        Instance& instance = block(entry, &inTask);
        // The link to which the block returns after each stray.
        KrComIdentType* const home = instance.KrLink = plc.link(link);
        instances.push_back(&instance);

        inTask.add([=, this, &instance]() mutable {
            // Without this, an input could be set again while the blocks are being run down.
            if (!playing)
                return;
            // An enabled block without an error changes about once in 150 cycles, any other once
            // in 10. Apart from errors it is therefore enabled for about 150 of 160 cycles.
            dice.flip(instance.Enable && !instance.Error ? 150 : 10, {&instance.Enable});
            dice.flip(10, {&instance.ErrorReset});
            // Leaves home about once in 500 cycles and returns after about 20. The draw covers the
            // null link, and may also hit home itself.
            if (dice.oneIn(instance.KrLink == home ? 500 : 20))
                instance.KrLink = instance.KrLink == home ? links[dice.below(std::size(LINKS) + 1)] : home;
            play(instance, dice);
        });
        return instance;
    }

    // Must be called after the block that uses it was added. Each call then finds a larger number
    // of blocks and gets a name of its own, as "gValue2" and "gValue3" for the first recipe link.
    char const* newPv()
    {
        std::string const name = "gValue" + std::to_string(instances.size());
        variable<float[2]>(name);
        return text(name);
    }

    template <class Instance>
    void addRecipeBlocks(void (*entry)(Instance*), std::string const& link)
    {
        plc.device(link);
        auto& file = add(entry, link, [](auto& self, Dice& dice) {
            dice.flip(15, {&self.Save, &self.Load, &self.UpdateNotification});
            // Any 7-bit character may come up, including control characters and the null that cuts
            // the name short.
            self.Header->Name[dice.below(40)] = static_cast<char>(dice.below(128));
        });
        file.DeviceName = text(link);
        file.FileName = text("bread");
        file.Header = &keep<KrRecipeHeaderType>();

        // No inputs of its own; only enabling, resets and changes of link trouble this block.
        auto& plain = add(KrRecipeRegPar, link, [](auto&, Dice&) {});
        plain.PVName = newPv();
        auto& sync =
            add(KrRecipeRegParSync, link, [](auto& self, Dice& dice) { dice.flip(3, {&self.ConfirmSave}); });
        sync.PVName = newPv();

        auto& screen = keep<KrRecipeUIConnectType>();
        // The names under which the UI block creates and renames files. They never change, so
        // later commands meet the files that earlier ones left.
        std::strcpy(screen.New.FileName, "new");
        std::strcpy(screen.Recipe.NewFileName, "renamed");
        add(KrRecipeUI, link, [&screen](auto& self, Dice& dice) {
            // Chosen anew in each cycle, so the connection is mostly missing for just a single
            // cycle.
            self.UIConnect = dice.oneIn(50) ? nullptr : &screen;
            KrRecipeUIRecipeType& recipe = screen.Recipe;
            // Commands change seldom, to leave them time to run; the keys below, which move
            // through the list and answer the message box, change more often.
            dice.flip(60, {&recipe.Load, &recipe.Save, &recipe.Refresh, &recipe.Delete, &recipe.Rename,
                           &recipe.UpdateNotification, &screen.New.Create});
            dice.flip(8, {&recipe.List.StepUp, &recipe.List.StepDown, &screen.MessageBox.Confirm,
                          &screen.MessageBox.Cancel});
        }).UISetup = {20, 1, {false, true, true, false, false}, true};
    }

    void addRecorderBlocks(std::string const& link)
    {
        plc.device(link);
        auto& recorder = add(KrDataRecorder, link, [](auto& self, Dice& dice) {
            // Stays on for about 60 cycles and off for about 15, so the recorder records for most
            // of the time it is enabled.
            dice.flip(self.Record ? 60 : 15, {&self.Record});
            dice.flip(40, {&self.SnapShot});
            dice.flip(2, {&self.Trigger});
            // Half of the cycles use mode 0, the others any value from 0 to 7.
            self.RecordMode = static_cast<KrDataRecordModeEnum>(dice.oneIn(2) ? 0 : dice.below(8));
        });
        recorder.DeviceName = text(link);
        recorder.SamplingTime = 100;

        auto& plain = add(KrDataRegPar, link, [](auto&, Dice&) {});
        plain.PVName = newPv();
        // The upper limit becomes 0, 1 or 2 while the lower one stays at 1, so at times the limits
        // are crossed.
        auto& limits =
            add(KrDataRegParLimits, link, [](auto& self, Dice& dice) { self.UpperLimit = dice.below(3); });
        // Registers a single element of the array instead of the whole PV.
        limits.PVName = text(newPv() + std::string("[1]"));
        limits.LowerLimit = 1;

        auto& settings = variable<KrDataRecorderConfigType>("gConfig" + link, Example::recorderConfigType());
        // Replaces the whole structure, so the values that differ from it have to be set
        // afterwards.
        settings = KR_DATA_RECORDER_CONFIG_INITIAL;
        settings.SaveInterval = 2000;
        add(KrDataRecorderConfig, link, [&settings, usual = link == "Report"](auto& self, Dice& dice) {
            dice.flip(40, {&self.Load, &self.Save});
            // The comparison swaps the usual type in one of five cycles: "Report" has PDF in four
            // of five, "Record" only in one of five.
            settings.Format.FileType = usual != dice.oneIn(5) ? krDATA_FILE_TYPE_PDF : krDATA_FILE_TYPE_CSV;
            settings.OverwriteOldestFile = dice.oneIn(2);
        }).Configuration = &settings;

        auto& table = keep<KrDataTableUIConnectType>();
        add(KrDataTableUI, link, [&table](auto& self, Dice& dice) {
            self.UIConnect = dice.oneIn(50) ? nullptr : &table;
            dice.flip(8, {&table.Table.PageDown, &table.Table.StepUp, &table.Table.StepRight,
                          &table.AutoRefresh, &table.Refresh});
        }).UISetup = {5, 1, 2, 0};
        auto& statistics = add(KrDataStatisticsUI, link, [](auto& self, Dice& dice) {
            // Follows UIConnect without a check. That pointer is set below, before the test starts
            // the controller and allows changes.
            dice.flip(8, {&self.UIConnect->Table.StepRight});
        });
        statistics.UISetup = {2, 0};
        statistics.UIConnect = &keep<KrDataStatisticsUIConnectType>();
    }

    /// What the program's thread does meanwhile: asks for faceplates and has the runtime fail.
    void interfere(Dice& dice)
    {
        auto const& faceplates = plc.service<Host::FaceplateService>();
        // The block's task goes on running between the two calls, so a name that was just found
        // may be gone when it is queried.
        try {
            if (auto const name =
                    faceplates.nameOf(instances[dice.below(static_cast<unsigned>(instances.size()))]))
                faceplates.query(*name, "FBcyclic");
        } catch (std::out_of_range const&) {
            // It has just been disconnected.
        }
        if (dice.oneIn(5))
            (dice.oneIn(2) ? plc.idle() : plc.deferred()).refuse();
        // The fault strikes one of the next eight calls to the device.
        if (dice.oneIn(5))
            plc.device(LINKS[dice.below(std::size(LINKS))]).failCall(1 + dice.below(8));
    }

    /// The turmoil would prove little if nothing came of it.
    bool hasDoneAllKindsOfWork()
    {
        // Files prove that both recorders have saved in their own format, and events prove that
        // recipes were saved, loaded and deleted.
        auto const events = plc.service<Host::EventService>().events();
        auto const has = [&](char const* device, char const* pattern) {
            return Matches(Contains(MatchesRegex(pattern)))(fileNames(plc.device(device).directory()));
        };
        return has("Record", "Datalog.*csv") && has("Report", "Datalog.*pdf") &&
               Matches(AllOf(Contains(Contains(Pair("msg", "Save"))),
                             Contains(Contains(Pair("msg", "EndLoad"))),
                             Contains(Contains(Pair("msg", "Delete")))))(events);
    }

    // Acquires the service only to read the count, and releases it again. What this query itself
    // adds is the same each time, so the results can be compared with each other.
    std::int32_t referencesOn(char const* library)
    {
        auto const service = plc.com().getService(library, SERVICE_VERSION);
        std::int32_t const count = service->acquire();
        service->release();
        return count;
    }

    static constexpr char const* LINKS[] = {"Csv", "Xml", "Record", "Report"};

    /// `--gtest_random_seed` repeats a run's inputs, though not its timing.
    unsigned const seed = 100U * UnitTest::GetInstance()->random_seed();
    Host::Module& recipes = plc.load("KrRecipe");
    Host::Module& data = plc.load("KrData");
    Host::Task* const tasks[2] = {&plc.task(1ms), &plc.task(2ms)};
    std::vector<KrComIdentType*> links;
    std::vector<void const*> instances;
    // Atomic, because the test's thread writes it while both tasks read it.
    std::atomic<bool> playing = false;
};

TEST_F(Turmoil, EveryBlockComesBackToIdleAndNothingLeaks)
{
    SCOPED_TRACE("seed " + std::to_string(seed / 100));
    Dice dice(seed);
    // What the modules hold: the bytes on their heaps and the references to their services.
    // Meaningful only after the blocks have been run down.
    auto const holdings = [&] {
        return std::tuple(recipes.heap().liveBytes, data.heap().liveBytes, referencesOn("KrRecipe"),
                          referencesOn("KrData"));
    };
    auto const play = [&](auto goesOn) {
        playing = true;
        // Plays at least 100 rounds of 10 ms; only then is the condition asked whether to go on.
        for (int round = 0; round < 100 || goesOn(); ++round) {
            plc.runFor(10ms);
            interfere(dice);
        }
        // The order matters: inputs must stop changing before the blocks are disabled, or a block
        // could be enabled again.
        playing = false;
        runDownBlocks();
        return holdings();
    };

    plc.start();
    // The first play also makes the singletons.
    auto const atRest = play([&] { return !hasDoneAllKindsOfWork(); });
    // Each further play has to come back to exactly the holdings after the first, so even a small
    // leak in one round shows.
    for (int again = 0; again < 3; ++again)
        EXPECT_EQ(play([] { return false; }), atRest);
    EXPECT_THAT(plc.dataObjects().names(), IsEmpty());
}

} // namespace
} // namespace kora::Test
