/*
 * Tests the blocks that register a PV as a recipe parameter, and how the Sync kind holds a file
 * block's save until it is confirmed. Most tests create parameter blocks, let them settle, raise
 * Save on the fixture's CSV block and read the outcome with finish() and from the stored file. A
 * held save moves on when each holder has seen ConfirmSave rise, or has been disabled or failed to
 * activate. To hit the moment of registration, a callback on the registry node starts the save
 * from inside it. The last test instead lets two tasks run by themselves with random inputs.
 */
#include "tests/KrRecipe/RecipeTest.h"

#include <algorithm>
#include <cstring>
#include <random>

namespace kora::Test {
namespace {

using namespace testing;
using Sync = KrRecipeRegParSyncInstance;

class ParameterBlocks : public RecipeTest {
protected:
    void startSave()
    {
        // Blocks made just before must be active first, or the save would not find them. Save
        // stays raised on return, and with a holder present the command is still under way, so the
        // caller has to confirm or finish it.
        settle();
        recipe.Save = true;
        settle();
    }

    // Only a rise counts, so the input is held low for a whole cycle first. This works whether or
    // not ConfirmSave was already set.
    void confirm(Sync& holder)
    {
        holder.ConfirmSave = false;
        plc.cycle();
        holder.ConfirmSave = true;
        settle();
    }

    /// The node that the block for `pvName` on "Oven" will take. A save starts in the task as soon as
    /// the block's parameter provider arrives there, before the block has registered its PV.
    IRegistry& saveOnArrivalOfProvider(std::string const& pvName)
    {
        settle();
        std::string nodeName = "Oven." + pvName;
        // "::Bake:fan" on "Oven" gives the node "Oven.__Bake_fan". The name must match the one the
        // block forms, or the callback would wait on a node that the block never uses.
        std::replace(nodeName.begin(), nodeName.end(), ':', '_');
        // The node is made ahead of the block, so that the callback is in place before the first
        // service arrives.
        registering = plc.service<IRegistryFactory>().create(nodeName.c_str(), true);
        registering->registerCallback(&arrival);
        return *registering;
    }

    KrRecipeCsvInstance& recipe = fileBlock(KrRecipeCsv, inBakery("Oven"));
    std::int16_t& heat = variable<std::int16_t>("gHeat");
    std::int16_t& fan = variable<std::int16_t>("::Bake:fan");

private:
    // Starts one save on the fixture's recipe from within the registration of a parameter block.
    struct Arrival final : IServiceCallback {
        explicit Arrival(ParameterBlocks& owner) : fixture(owner) {}

        void onService(VN::IAbstractService* service) override
        {
            // Other services come to the node as well, such as the NameTaken that a test adds
            // itself, and they must not start the save.
            if (std::string_view(service->getInstanceName()) != "kora.Recipe.ParameterProvider")
                return;
            // Taken off first, so that one arrival starts one save and the callback can be
            // registered again on another node.
            fixture.registering->unregisterCallback(this);
            fixture.recipe.Save = true;
            // Running the tasks here, before returning to the registering block, lets the save
            // begin while the provider is present and the PV is not.
            fixture.plc.runTasks();
        }

        ParameterBlocks& fixture;
    };

    Arrival arrival{*this};
    // Keeps the node alive for the reference that saveOnArrivalOfProvider() returns, until its
    // next call puts another node here.
    Pelon::Pointer<IRegistry> registering;
};

TEST_F(ParameterBlocks, ActivationNeedsAPvThatIsNotRegisteredYet)
{
    auto& good = parameter("::Bake:fan");
    auto& twice = parameter<Sync>("::Bake:fan");
    // The trailing blank is part of the name and is not trimmed, so no such PV is found although
    // "gHeat" exists.
    auto& unknown = parameter<Sync>("gHeat ");
    auto& unconnected = parameter("");
    unconnected.PVName = nullptr;
    settle();
    EXPECT_TRUE(good.Active);
    EXPECT_TRUE(plc.node("Oven").getChild("Oven.__Bake_fan"));
    EXPECT_EQ(twice.StatusID, krRECIPE_ERR_ACTIVATION);
    EXPECT_EQ(unknown.StatusID, krRECIPE_ERR_INVALID_PV_NAME);
    EXPECT_EQ(unconnected.StatusID, krRECIPE_ERR_PV_NAME_NULL);
    // The three blocks that failed do not spoil a save of the one that is active.
    EXPECT_EQ(save(recipe), Status{});

    // A missing factory gives the same status as a PV registered twice, so the PV here is one that
    // is still free.
    plc.withdraw("kora.Recipe.ParameterFactory");
    auto& late = parameter("gHeat");
    settle();
    EXPECT_EQ(late.StatusID, krRECIPE_ERR_ACTIVATION);
}

TEST_F(ParameterBlocks, PvThatARecipeCannotHoldRegistersWithAWarning)
{
    struct Mixed {
        std::int64_t big;
        std::int16_t small;
    };
    variable<std::int64_t>("gLint");
    variable<std::uint64_t>("gUlint");
    // The C++ type is the same as that of gUlint, so the PV type has to be named.
    variable<std::uint64_t>("gLword", Host::PvType::Lword);
    variable<std::int64_t[2]>("gLints");
    // One member can be saved and one cannot. That is enough for the structure to register without
    // a warning.
    variable<Mixed>("gMixed", Host::structure<Mixed>({{"big", &Mixed::big}, {"small", &Mixed::small}}));
    auto& lint = parameter("gLint");
    auto& ulint = parameter("gUlint");
    auto& lword = parameter("gLword");
    auto& lints = parameter("gLints");
    auto& mixed = parameter("gMixed");
    settle();
    auto const expectWarned = [](auto const& block) {
        EXPECT_TRUE(block.Active);
        EXPECT_EQ(block.StatusID, krRECIPE_WRN_EMPTY_RECIPE);
        EXPECT_EQ(block.Info.Diag.StatusID.ID, krRECIPE_WRN_EMPTY_RECIPE);
        EXPECT_FALSE(block.Error);
    };
    expectWarned(lint);
    expectWarned(ulint);
    expectWarned(lword);
    expectWarned(lints);
    EXPECT_EQ(mixed.StatusID, krRECIPE_NO_ERROR) << "a structure is saved with its other members";

    // Each parameter still takes part, empty.
    EXPECT_EQ(save(recipe), Status{});
    std::string const stored = readFile(file("bread.csv"));
    // A parameter without a value that can be stored still gets a line of its own, with its type,
    // which keeps it visible in the recipe.
    for (char const* name : {"gLint", "gUlint", "gLword", "gLints"})
        EXPECT_THAT(stored, HasSubstr(std::string(name) + ";$Type;STRING;PvParameter\r\n"));
    EXPECT_THAT(stored, HasSubstr("gMixed;gMixed.small;INT;0"));

    // The warning is cleared by ErrorReset even though Error was never set for it.
    lint.ErrorReset = true;
    plc.cycle();
    EXPECT_EQ(lint.StatusID, krRECIPE_NO_ERROR);
}

TEST_F(ParameterBlocks, UpdateIsAPulseOfOneCycleInItsCategory)
{
    auto& concerned = parameter<Sync>("gHeat", "bread");
    auto& other = parameter("::Bake:fan", "cake");
    recipe.Category = text("bread");
    settle();

    recipe.UpdateNotification = true;
    int pulses = 0;
    // The input stays raised for all ten cycles. A sum of 1 shows that its rise makes a single
    // pulse, and that the level does not repeat it.
    for (int cycle = 0; cycle < 10; ++cycle) {
        plc.cycle();
        pulses += concerned.UpdateNotification;
        EXPECT_FALSE(other.UpdateNotification);
    }
    EXPECT_EQ(pulses, 1);
    EXPECT_TRUE(recipe.CommandDone);
}

TEST_F(ParameterBlocks, SaveWaitsForARisingConfirmationOfEachHolder)
{
    auto& first = parameter<Sync>("gHeat");
    auto& second = parameter<Sync>("::Bake:fan");
    recipe.Header = &keep<KrRecipeCsvHeaderType>();
    // Raised before the save begins, this is no rise during it and must not count, so both holders
    // are still pending below.
    first.ConfirmSave = true;
    startSave();
    EXPECT_TRUE(first.SaveNotification && second.SaveNotification);
    EXPECT_EQ(recipe.Info.PendingSync, 2);

    confirm(first);
    // A second confirmation by the same holder must not stand in for the other one: the count goes
    // from 2 to 1 and stays there.
    confirm(first);
    EXPECT_FALSE(first.SaveNotification);
    EXPECT_EQ(recipe.Info.PendingSync, 1);
    EXPECT_THAT(fileNames(device.directory()), IsEmpty());

    // The value and the header change after the save began but before the last confirmation. Both
    // must reach the file, so they may be read only once no holder is pending.
    heat = 123;
    std::strcpy(recipe.Header->Name, "at the last moment");
    confirm(second);
    EXPECT_EQ(finish(recipe), Status{});
    EXPECT_THAT(readFile(file("bread.csv")), AllOf(HasSubstr("INT;123"), HasSubstr("at the last moment")));
}

TEST_F(ParameterBlocks, SaveThatStartsWhileTheHolderRegistersWaitsForIt)
{
    // This has to come before the block is made, since the block's own registration sets off the
    // save.
    saveOnArrivalOfProvider("gHeat");
    auto& holder = parameter<Sync>("gHeat");
    settle();
    EXPECT_TRUE(holder.Active);
    EXPECT_TRUE(holder.SaveNotification);
    EXPECT_EQ(recipe.Info.PendingSync, 1);
    EXPECT_THAT(fileNames(device.directory()), IsEmpty());

    heat = 321;
    confirm(holder);
    EXPECT_EQ(finish(recipe), Status{});
    EXPECT_THAT(readFile(file("bread.csv")), HasSubstr("INT;321"));
}

TEST_F(ParameterBlocks, HolderWhoseActivationFailsLetsTheSaveGoOn)
{
    /// Keeps the block's parameter service out of its node.
    struct NameTaken : ServiceBase<IService> {
        NameTaken() : ServiceBase("kora.Recipe.ParameterService") {}
    };
    struct Case {
        std::string pvName;
        bool serviceNameTaken;
        Status status;
        std::int16_t fan;
    };

    // A second, working parameter gives the save a value to write when the holder drops out.
    parameter("::Bake:fan");
    for (auto const& [pvName, serviceNameTaken, status, fanValue] : {
             // The two cases fail at different points after the provider has arrived: the first
             // because the PV is unknown, the second because the service name in the node is
             // taken.
             Case{"gHeat ", false, krRECIPE_ERR_INVALID_PV_NAME, 11},
             Case{"gHeat", true, krRECIPE_ERR_ACTIVATION, 22},
         }) {
        IRegistry& node = saveOnArrivalOfProvider(pvName);
        if (serviceNameTaken)
            node.add(Pelon::Pointer<IService>(new NameTaken), nullptr);
        auto& holder = parameter<Sync>(pvName);
        // Each round writes its own value, 11 and then 22, so the file of the first round cannot
        // pass for that of the second.
        fan = fanValue;
        EXPECT_EQ(finish(recipe), krRECIPE_WRN_SAVE_WITH_WARN) << "the holder held the save for a moment";
        EXPECT_EQ(holder.StatusID, status);
        EXPECT_THAT(readFile(file("bread.csv")), HasSubstr("INT;" + std::to_string(fanValue)));
    }
}

TEST_F(ParameterBlocks, DisabledHolderLetsTheSaveGoOn)
{
    auto& holder = parameter<Sync>("gHeat");
    parameter("::Bake:fan");
    startSave();
    // The holder leaves without confirming. The save must go on by itself, and tells of it with a
    // warning.
    holder.Enable = false;
    EXPECT_EQ(finish(recipe), krRECIPE_WRN_SAVE_WITH_WARN) << "one block held the save and one did not";
    EXPECT_THAT(plc.log(), Contains(Reported(0x80900899, {})));
    EXPECT_FALSE(holder.SaveNotification);
}

TEST_F(ParameterBlocks, HeldSaveDoesNotHoldUpTheFileBlocksTeardown)
{
    auto& holder = parameter<Sync>("gHeat");
    settle();
    auto const references = libraryReferences();
    startSave();
    // The save is still held at this point. It has to be dropped without a confirmation and
    // without leaving a file.
    recipe.Enable = recipe.Save = false;
    settle();
    EXPECT_FALSE(recipe.Active);
    EXPECT_THAT(fileNames(device.directory()), IsEmpty());

    recipe.Enable = true;
    startSave();
    // The save started after enabling again needs a confirmation of its own, and the one that was
    // dropped must not have used up a library reference.
    confirm(holder);
    EXPECT_EQ(finish(recipe), Status{});
    EXPECT_EQ(libraryReferences(), references);
}

TEST_F(ParameterBlocks, ConfirmationCountsOnlyForTheSaveThatItsBlockHolds)
{
    auto& bread = parameter<Sync>("gHeat", "bread");
    auto& cake = parameter<Sync>("::Bake:fan", "cake");
    auto& other = fileBlock(KrRecipeXml, inBakery("Mixer"));
    other.Category = text("cake");
    settle();
    other.Save = true;
    settle();

    // The cake holder is still held by the Mixer's save, so this one is refused. The bread holder
    // has been notified all the same and stays so, which sets up the check below.
    EXPECT_EQ(save(recipe), krRECIPE_ERR_SYNC_SAVE_ACTIVE);
    ASSERT_TRUE(bread.SaveNotification);
    confirm(cake);
    finish(other);

    recipe.Category = text("cake");
    startSave();
    // This confirms a notification left from the refused save. The save under way waits for cake,
    // so its count must stay at 1.
    confirm(bread);
    EXPECT_EQ(recipe.Info.PendingSync, 1);
    EXPECT_TRUE(recipe.CommandBusy);
}

TEST_F(ParameterBlocks, BlocksOfTwoTasksMayComeAndGoDuringAnyCommand)
{
    Host::Task& saving = plc.task(1ms);
    Host::Task& holding = plc.task(1ms);
    plc.config("Mixer", Xml::SECTION)
        .set("Auditing/Type", 1)
        .set("AutoSave/Type", 1)
        .set("AutoSave/Interval", 0);
    auto& csv = fileBlock(KrRecipeCsv, inBakery("Proofer"), &saving);
    auto& xml = fileBlock(KrRecipeXml, inBakery("Mixer"), &holding);
    auto& sync = parameter<Sync>("gHeat", nullptr, "Oven", &holding);
    auto& plain = parameter("::Bake:fan", nullptr, "Oven", &holding);
    csv.Header = &keep<KrRecipeCsvHeaderType>();

    auto const flipAtRandom = [](Host::Task& inTask, std::vector<KrBool*> const& rare,
                                 std::vector<KrBool*> const& often) {
        // The generator is seeded with the number of rare inputs, 1 for one task and 3 for the
        // other, so the tasks draw different sequences that are the same in each run.
        inTask.add([=, random = std::minstd_rand(rare.size())]() mutable {
            // An enabling input is low in about one cycle of sixteen, which leaves commands time
            // to get going, while the others change in about every second cycle.
            for (KrBool* const input : rare)
                *input = random() % 16 != 0;
            for (KrBool* const input : often)
                *input = random() % 2;
        });
    };
    // The inputs of a block are flipped in the task that runs it, so the two tasks meet only
    // inside the library.
    flipAtRandom(saving, {&csv.Enable}, {&csv.Save, &csv.Load, &csv.UpdateNotification, &csv.ErrorReset});
    flipAtRandom(holding, {&xml.Enable, &sync.Enable, &plain.Enable}, {&sync.ConfirmSave, &xml.Load});

    plc.start();
    // No status is compared here, since random inputs allow many. What counts is that work goes on
    // until 25 files have been created, and that the tasks can then be stopped.
    plc.runUntil([&] { return device.calls(Host::FileCall::Create) >= 25; });
    plc.stop();
}

} // namespace
} // namespace kora::Test
