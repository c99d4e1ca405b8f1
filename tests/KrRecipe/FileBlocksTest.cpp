/// The commands of the file blocks, automatic saves, and the end of work that is cut short.

#include "tests/KrRecipe/RecipeTest.h"

#include <algorithm>
#include <cstring>

namespace kora::Test {
namespace {

using namespace testing;

class FileBlocks : public RecipeTest {
protected:
    // The variable behind heat is set up by its initialiser before this body runs, so the PV
    // already exists when its parameter block is made.
    FileBlocks() { parameter("gHeat"); }

    // Saves are counted by the files created and loads by the files opened. The tests rely on a
    // plain save creating one file and opening none.
    auto saves() const { return device.calls(Host::FileCall::Create); }
    auto loads() const { return device.calls(Host::FileCall::Open); }

    std::int16_t& heat = variable<std::int16_t>("gHeat");
};

TEST_F(FileBlocks, ModulePublishesTheTextsOfTheAuditingSetting)
{
    for (char const* key :
         {"krrecipexml/kora.Recipe.Xml/Auditing/Type", "krrecipecsv/kora.Recipe.Csv/Auditing/Type"})
        EXPECT_THAT(plc.settings().enumTexts(key), ElementsAre(Pair("0", "None"), Pair("1", "KrAudit")));
}

TEST_F(FileBlocks, RefusalsBecomeTheStatusAndKeepNoLibraryReference)
{
    auto& recipe = fileBlock(KrRecipeCsv);
    settle();
    auto const references = libraryReferences();

    // Each refusal is used up by the one command after it, so the plain save and load further down
    // succeed with no further preparation.
    plc.deferred().refuse();
    EXPECT_TRUE(save(recipe).isError());
    plc.deferred().refuse();
    EXPECT_TRUE(load(recipe).isError());
    EXPECT_EQ(save(recipe), Status{});
    EXPECT_EQ(load(recipe), Status{});

    // The inputs are spoiled one after another and none is put right again, so the statuses also
    // show which check comes first: the load type before the file name, and the file name before
    // the device.
    recipe.DeviceName = nullptr;
    EXPECT_EQ(save(recipe), krRECIPE_ERR_INVALID_FILE_DEV);
    recipe.FileName = nullptr;
    EXPECT_EQ(load(recipe), krRECIPE_ERR_INVALID_FILE_NAME);
    recipe.LoadType = KrRecipeCsvLoadEnum{2};
    EXPECT_EQ(load(recipe), krRECIPE_ERR_INVALID_LOAD_TYPE);
    EXPECT_EQ(libraryReferences(), references);
}

TEST_F(FileBlocks, XmlCommandKeepsItsTurnAndItsOutcomeUntilItsInputFalls)
{
    auto& recipe = fileBlock(KrRecipeXml);
    settle();
    // With both inputs raised in one cycle the save goes first. The load does not start while Save
    // stays raised, even after CommandDone, hence one created file and no opened one.
    recipe.Save = recipe.Load = true;
    plc.cycle();
    EXPECT_TRUE(recipe.CommandBusy);
    plc.runFor(1s);
    EXPECT_TRUE(recipe.CommandDone);
    EXPECT_EQ(saves(), 1);
    EXPECT_EQ(loads(), 0);

    // The device goes only after the save is done, so the error below can come only from the load
    // that was waiting. The fall of Save is what lets it start.
    device.vanish();
    recipe.Save = false;
    plc.runFor(1s);
    EXPECT_EQ(recipe.StatusID, krRECIPE_ERR_LOAD_DATA);
    EXPECT_EQ(recipe.Info.Diag.StatusID.ID, krRECIPE_ERR_LOAD_DATA);
    // On this block the fall of the input clears the error, and ErrorReset is not needed.
    recipe.Load = false;
    plc.cycle();
    EXPECT_FALSE(recipe.Error);
}

TEST_F(FileBlocks, CsvCommandsFollowEachOtherAndAFailureStaysUntilReset)
{
    auto& recipe = fileBlock(KrRecipeCsv);
    settle();
    // Unlike the XML block, this one runs the second command while the first input is still
    // raised, so both counts reach one without any input falling.
    recipe.Save = recipe.Load = true;
    plc.runFor(1s);
    EXPECT_EQ(saves(), 1);
    EXPECT_EQ(loads(), 1);
    EXPECT_EQ(finish(recipe), Status{});

    device.vanish();
    // The input falls after 10 ms in one round and after a whole second in the other. Either way
    // the error must still stand a second after the fall, and be gone once finish() has answered
    // it.
    for (auto const pulse : {10ms, 1000ms}) {
        recipe.Load = true;
        plc.runFor(pulse);
        recipe.Load = false;
        plc.runFor(1s);
        EXPECT_EQ(recipe.StatusID, krRECIPE_ERR_LOAD_DATA);
        EXPECT_EQ(finish(recipe), krRECIPE_ERR_LOAD_DATA);
        EXPECT_EQ(recipe.StatusID, 0);
    }

    // A command that is refused while an earlier one still shows as done is not taken for done too.
    device.repair();
    recipe.Save = true;
    plc.runUntil([&] { return recipe.CommandDone; });
    recipe.LoadType = KrRecipeCsvLoadEnum{2};
    recipe.Load = true;
    plc.cycle();
    EXPECT_EQ(recipe.StatusID, krRECIPE_ERR_INVALID_LOAD_TYPE);
}

TEST_F(FileBlocks, CsvRetryInTheCycleOfTheResetShowsItsOwnOutcome)
{
    auto& recipe = fileBlock(KrRecipeCsv);
    settle();
    // This test has saved no recipe, so the load fails and provides the error that is to be reset.
    recipe.Load = true;
    plc.runUntil([&] { return recipe.Error; });
    recipe.Load = false;
    plc.cycle();

    // The reset and the new command arrive in the same cycle. The old error must neither swallow
    // the save nor show beside its CommandDone.
    recipe.ErrorReset = recipe.Save = true;
    plc.runUntil([&] { return recipe.CommandDone; });
    EXPECT_FALSE(recipe.Error);
}

TEST_F(FileBlocks, SaveKeepsTheNameAndTheCategoryItStartedWith)
{
    auto& recipe = fileBlock(KrRecipeCsv);
    char* const name = text("bread");
    char* const category = text("");
    recipe.FileName = name;
    recipe.Category = category;
    settle();
    recipe.Save = true;
    // The save starts here, with "bread". The block's pointers stay the same afterwards and only
    // the text behind them changes, so a save that read them again later would write to "cake"
    // instead.
    plc.runTasks();
    std::strcpy(name, "cake");
    std::strcpy(category, "cake");
    EXPECT_EQ(finish(recipe), Status{});
    EXPECT_THAT(readFile(file("bread.csv")), HasSubstr("gHeat"));
}

TEST_F(FileBlocks, DisablingInAnyCycleLeavesNothingBehind)
{
    auto& recipe = fileBlock(KrRecipeCsv);
    // This gives the loads below a recipe to find, and the reference count is taken only after a
    // first command has run.
    ASSERT_EQ(save(recipe), Status{});
    auto const references = libraryReferences();

    for (KrBool* const command : {&recipe.Save, &recipe.Load}) {
        // Each command is cut off after one, two, three and four runs of the tasks, which makes
        // eight rounds, so that the disabling falls into different stages of its work.
        for (int cycles = 1; cycles <= 4; ++cycles) {
            *command = true;
            for (int i = 0; i < cycles; ++i)
                plc.runTasks();
            recipe.Enable = *command = false;
            plc.runTasks();
            settle();
            EXPECT_FALSE(recipe.Active);
            // The last field of Info is left open; the others must be back at zero and empty text.
            EXPECT_THAT(recipe.Info, FieldsAre(0, 0, StrEq(""), _));
            recipe.Enable = true;
            settle();
            EXPECT_EQ(libraryReferences(), references);
        }
    }
    // After all the interrupted saves, the recipe on the device must still load.
    EXPECT_EQ(load(recipe), Status{});
}

TEST_F(FileBlocks, AutosaveKeepsItsIntervalAndShowsNothingOnTheBlock)
{
    // The interval is in seconds. One save comes at the start and the next after 10 s, so there is
    // one after 9 s and there are two after 11 s.
    auto settings = plc.config("Oven", Csv::SECTION).set("AutoSave/Type", 1).set("AutoSave/Interval", 10);
    auto& recipe = fileBlock(KrRecipeCsv);
    plc.runFor(9s);
    EXPECT_EQ(saves(), 1);
    auto const references = libraryReferences();
    plc.runFor(2s);
    EXPECT_EQ(saves(), 2);

    device.vanish();
    // The save due at about 20 s falls into this stretch and fails. It is told by an alarm only,
    // and the outputs of the block stay as if no command had run.
    plc.runFor(10s);
    EXPECT_THAT(plc.alarms(), ElementsAre("SaveFailed"));
    EXPECT_THAT(recipe, AllOf(Field(&Csv::Instance::StatusID, 0), Field(&Csv::Instance::CommandDone, false)));
    EXPECT_EQ(libraryReferences(), references);

    device.repair();
    recipe.Enable = false;
    settle();
    // The setting is changed while the block is disabled and applies from the next enabling:
    // nothing is saved in the first 9 s, and the first save comes once the interval has passed.
    settings.set("AutoSave/StartImmediately", false);
    recipe.Enable = true;
    auto const before = saves();
    plc.runFor(9s);
    EXPECT_EQ(saves(), before);
    plc.runFor(2s);
    EXPECT_EQ(saves(), before + 1);
}

TEST_F(FileBlocks, AutosaveToANameOffTheDeviceFailsOnceForEachNameAndWithoutANameOrADeviceDoesNothing)
{
    // With an interval of 0 the automatic saves follow one another closely, so every wait below
    // covers several attempts.
    plc.config("Oven", Csv::SECTION).set("AutoSave/Type", 1).set("AutoSave/Interval", 0);
    auto& recipe = fileBlock(KrRecipeCsv);
    auto const refusals = [&] {
        auto const log = plc.log();
        return static_cast<std::size_t>(
            std::count_if(log.begin(), log.end(), [](Host::LogEntry const& entry) {
                return entry.status == krRECIPE_ERR_INVALID_FILE_NAME;
            }));
    };
    auto const calls = device.calls();
    std::size_t told = 0;
    struct Step {
        char const* device;
        char const* name;
        bool told;
    };
    // A refusal is told again only when the name or the device differs from the last one told. The
    // running total is therefore 1, 2, 2, 3, 4: the last step repeats an earlier pair, but another
    // was told in between.
    for (Step const step : {Step{"Recipes", "../outside", true}, Step{"Recipes", "../other", true},
                            Step{"Recipes", "../other", false}, Step{"Spare", "../other", true},
                            Step{"Recipes", "../other", true}}) {
        SCOPED_TRACE(std::string(step.device) + " " + step.name);
        recipe.DeviceName = text(step.device);
        recipe.FileName = text(step.name);
        plc.runFor(2s);
        told += step.told;
        EXPECT_EQ(refusals(), told);
        EXPECT_EQ(plc.alarms().size(), told);
        // This holds in the silent step too, because the last entry is then still the one of the
        // same name and device.
        EXPECT_THAT(plc.log().back(), Reported(krRECIPE_ERR_INVALID_FILE_NAME, {step.name, step.device}));
    }
    // The names are refused before the device is asked for anything.
    EXPECT_EQ(device.calls(), calls);
    EXPECT_EQ(recipe.StatusID, 0);

    // Between two refusals of one name, a good name saves as before.
    recipe.FileName = text("bread");
    plc.runFor(1s);
    EXPECT_GT(saves(), 1);
    recipe.FileName = text("../other");
    plc.runFor(1s);
    // "../other" on "Recipes" was also the last refusal told before "bread", so it is the good
    // save in between that makes it news again.
    EXPECT_EQ(refusals(), told + 1);

    // Saves that fail on the device are told each time, as before.
    recipe.FileName = text("bread");
    device.vanish();
    auto const failures = plc.alarms().size();
    plc.runFor(1s);
    // Two or more new alarms within a second show that failures on the device are not held back as
    // repeated refusals are.
    EXPECT_GT(plc.alarms().size(), failures + 1);
    device.repair();

    // Without a name or a device, an automatic save does nothing at all.
    auto const before = device.calls();
    struct Target {
        char const* device;
        char const* name;
    };
    // Without a device, even a name that would be refused on one is passed over in silence.
    for (Target const target : {Target{"Recipes", ""}, Target{"Recipes", nullptr}, Target{"", "../outside"},
                                Target{nullptr, "../outside"}}) {
        recipe.DeviceName = target.device ? text(target.device) : nullptr;
        recipe.FileName = target.name ? text(target.name) : nullptr;
        auto const log = plc.log().size();
        auto const alarms = plc.alarms().size();
        plc.runFor(3s);
        EXPECT_EQ(plc.log().size(), log);
        EXPECT_EQ(plc.alarms().size(), alarms);
    }
    EXPECT_EQ(device.calls(), before);
}

} // namespace
} // namespace kora::Test
