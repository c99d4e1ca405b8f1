/*
 * Drives a screen block as an operator would and checks what reaches the device, the recipe's
 * variables and the screen. The fixture puts a CSV recipe block and the screen block on one link
 * and gives the screen a structure whose buttons, texts and list both sides share. A test usually
 * prepares files and settings, calls `open()`, then sets inputs and calls `press()`, which runs
 * the program long enough for the command to end. Results are read from that same structure, from
 * `ui.StatusID` and from the files themselves. Tests about timing avoid `press()` and step tasks,
 * deferred work and idle time on their own.
 */
#include "Host/Services/EventService.h"
#include "Host/Services/FileCoreService.h"
#include "tests/KrRecipe/RecipeTest.h"

#include <cstring>

namespace kora::Test {
namespace {

using namespace testing;
using Names = std::vector<std::string>;

// The references at the end are initialised in the order of their declaration and before the
// constructor's body, so `list` has to stay below `screen`, and the body can use them all. The
// screen block starts out disabled, which leaves a test free to change its setup, link or files
// before `open()`.
class RecipeScreen : public RecipeTest {
protected:
    RecipeScreen()
    {
        // `create()` writes through this pointer, so it must be set before a test creates a
        // recipe.
        recipe.Header = &keep<KrRecipeCsvHeaderType>();
        parameter("gHeat");
        // The link is what ties the screen to its recipe block. Tests that want another block
        // change it before enabling the screen.
        ui.KrLink = recipe.KrLink;
        ui.UISetup = KR_RECIPE_UI_SETUP_INITIAL;
        ui.UIConnect = &screen;
    }

    // The screen needs the cycles of `settle()` to become active before it can answer a button.
    // The refresh then also puts page and selection back to the first file, so a second `open()`
    // in one test starts from row 0.
    void open()
    {
        ui.Enable = true;
        settle();
        press(screen.Recipe.Refresh);
    }

    // Expects the block to take the button back within 100 ms, whether the command succeeds, fails
    // or stops at a question. A command that is held up by a parameter may still be running on
    // return.
    void press(KrBool& button)
    {
        button = true;
        plc.runFor(100ms);
        EXPECT_FALSE(button);
    }

    // Gives the header the same name as the file, so that a preview shows which file it was read
    // from. A name without an extension gets ".csv", while "c.txt" stays as it is. The copies are
    // unbounded, so the name must fit both fields.
    void create(char const* name)
    {
        std::strcpy(recipe.Header->Name, name);
        std::strcpy(screen.New.FileName, name);
        press(screen.New.Create);
    }

    // Copies the 20 rows and drops the empty ones, keeping the order. Gaps between rows would
    // therefore go unnoticed, and a test that cares about a row's position has to look at
    // `list.Names` itself.
    Names shown() const
    {
        Names names(list.Names, list.Names + 20);
        std::erase(names, "");
        return names;
    }

    // The assignment yields the variable itself, so `heat` is bound to what the recipe saves and
    // loads, with 200 as its first value.
    std::int32_t& heat = variable<std::int32_t>("gHeat") = 200;
    KrRecipeCsvInstance& recipe = fileBlock(KrRecipeCsv);
    KrRecipeUIInstance& ui = block(KrRecipeUI);
    KrRecipeUIConnectType& screen = keep<KrRecipeUIConnectType>();
    KrRecipeUIRecipeListType& list = screen.Recipe.List;
};

TEST_F(RecipeScreen, OperatorCreatesLoadsRenamesAndDeletesASignedRecipe)
{
    // Signing makes each recipe two files, the CSV file and its ".krrecipesgn" companion, which
    // rename and delete must treat as one.
    plc.config("Oven", "kora.Recipe.Csv").set("Signature/Type", 1).set("Auditing/Type", 1);
    open();
    create("rye");
    EXPECT_THAT(shown(), ElementsAre("rye.csv"));
    EXPECT_EQ(list.Sizes[0], std::filesystem::file_size(file("rye.csv")));
    EXPECT_STREQ(list.LastModified[0], "2025-01-01 00:00:00");

    // Saved now and wiped before the load further down, so 210 can come back from the renamed file
    // alone.
    heat = 210;
    press(screen.Recipe.Save);
    // A leftover signature already holds the target's name. Rename has to replace it, or the load
    // below would find a signature that does not belong to the recipe.
    writeFile(file("wheat.csv.krrecipesgn"), "of a recipe that is gone");
    std::strcpy(screen.Recipe.NewFileName, "wheat");
    press(screen.Recipe.Rename);
    EXPECT_THAT(fileNames(device.directory()), ElementsAre("wheat.csv", "wheat.csv.krrecipesgn"));
    // The last event must name both files with their extension, although the operator typed just
    // "wheat".
    EXPECT_THAT(plc.service<Host::EventService>().events().back(),
                ElementsAre(Pair("desc", "Recipe"), Pair("op", ""), Pair("map", "Oven"),
                            Pair("msg", "Rename"), Pair("act", "3"), Pair("old", "rye.csv"),
                            Pair("new", "wheat.csv"), Pair("dev", "Recipes")));

    // With signing on, a load needs the matching signature, so its success also shows that the
    // signature moved along with the recipe.
    heat = 0;
    press(screen.Recipe.Load);
    EXPECT_EQ(heat, 210);

    press(screen.Recipe.Delete);
    EXPECT_THAT(fileNames(device.directory()), IsEmpty());
    EXPECT_THAT(shown(), IsEmpty());
    EXPECT_THAT(plc.service<Host::EventService>().events().back(), Contains(Pair("msg", "Delete")));
    EXPECT_EQ(screen.Status, krRECIPE_UI_STATUS_IDLE);
    EXPECT_EQ(ui.StatusID, 0);
}

// "Inner" lies within "Oven", where a recipe block is active. The screen must not fall back on the
// block of the enclosing link, nor list that block's device.
TEST_F(RecipeScreen, ServesOnlyTheRecipeBlockOfItsOwnLink)
{
    nestLink("Inner", "Oven");
    writeFile(file("bread.csv"), "");
    ui.KrLink = plc.link("Inner");
    ui.Enable = true;
    settle();
    EXPECT_FALSE(ui.Active);
    EXPECT_EQ(ui.StatusID, krRECIPE_INF_WAIT_RECIPE_FB);

    // The two devices hold different files, so the list tells which recipe block the screen
    // follows.
    writeFile(plc.device("Stick").directory() / "rye.csv", "");
    auto& inner = fileBlock(KrRecipeCsv, "Inner");
    inner.DeviceName = text("Stick");
    open();
    EXPECT_TRUE(ui.Active);
    EXPECT_THAT(shown(), ElementsAre("rye.csv"));

    // With its own block gone, the screen has to stay in waiting even when the outer block
    // announces a change, and must not turn that into an error.
    inner.Enable = false;
    settle();
    recipe.DeviceName = text("Other"); // Heard by the screen, and none of its business.
    settle();
    EXPECT_EQ(ui.StatusID, krRECIPE_INF_WAIT_RECIPE_FB);
    EXPECT_FALSE(ui.Error);
}

// A recipe under one name with its signature under another could no longer be loaded as signed.
// Whatever part of the rename was done before the device failed must be undone, so both old names
// are expected back and no "b.csv".
TEST_F(RecipeScreen, RenameMovesBothFilesOrNeither)
{
    for (char const* name : {"a.csv", "a.csv.krrecipesgn"})
        writeFile(file(name), "");
    open();
    std::strcpy(screen.Recipe.NewFileName, "b");
    device.failCall(2, Host::FileCall::Rename);
    press(screen.Recipe.Rename);
    EXPECT_EQ(ui.StatusID, krRECIPE_ERR_RENAMING_FILE);
    EXPECT_THAT(fileNames(device.directory()), ElementsAre("a.csv", "a.csv.krrecipesgn"));
}

TEST_F(RecipeScreen, RecipeThatACutLeftAsItsWholeDraftIsListedAndDraftsAreNot)
{
    // The new rye was whole and the old one gone, but it had not yet taken its name; the new wheat was
    // being written, and the new barley was whole beside the old one. The filter is one that no draft
    // name matches.
    writeFile(file("rye.csv.krwhole"), "new rye");
    writeFile(file("wheat.csv"), "old wheat");
    writeFile(file("wheat.csv.krpart"), "cut");
    writeFile(file("barley.csv"), "old barley");
    writeFile(file("barley.csv.krwhole"), "new barley");
    std::strcpy(screen.Recipe.Filter, "*.csv");
    // With the questions switched on, the kind of question shows below whether the screen takes
    // "rye" for a new file or an existing one.
    ui.UISetup.Confirmation.RecipeCreate = ui.UISetup.Confirmation.RecipeSave = true;
    open();
    EXPECT_THAT(shown(), ElementsAre("barley.csv", "rye.csv", "wheat.csv"));
    // Read from the device, so listing has really given the draft its final name. Barley keeps its
    // old content because a file of that name was there.
    EXPECT_EQ(readFile(file("rye.csv")), "new rye");
    EXPECT_EQ(readFile(file("barley.csv")), "old barley");

    // "rye.csv" exists by now, so the question is about overwriting and not about creating.
    std::strcpy(screen.New.FileName, "rye");
    press(screen.New.Create);
    EXPECT_EQ(screen.MessageBox.Type, krRECIPE_UI_MSG_CONFIRM_SAVE);
    press(screen.MessageBox.Cancel);

    // Row 0 is "barley.csv". Its whole draft must go with it, or the next listing would bring
    // barley back just as it did rye.
    list.SelectedIndex = 0;
    press(screen.Recipe.Delete);
    EXPECT_THAT(shown(), ElementsAre("rye.csv", "wheat.csv"));

    // Row 1 is now "wheat.csv". The check on the device's files shows that the unfinished draft
    // went too, and barley's draft before it.
    list.SelectedIndex = 1;
    press(screen.Recipe.Delete);
    EXPECT_THAT(fileNames(device.directory()), ElementsAre("rye.csv"));

    // A device that ignores letter case takes these for drafts too.
    for (char const* draft : {"rye.csv.krpart", "rye.csv.KrWhole"}) {
        list.SelectedIndex = 0;
        std::strcpy(screen.Recipe.NewFileName, draft);
        press(screen.Recipe.Rename);
        EXPECT_EQ(ui.StatusID, krRECIPE_ERR_RENAMING_FILE);
        EXPECT_THAT(fileNames(device.directory()), ElementsAre("rye.csv"));
        // Without this the status of the first draft name would still stand in the second round
        // and satisfy its check.
        ui.ErrorReset = true;
        plc.cycle();
        ui.ErrorReset = false;
    }
}

// Walks names of critical lengths through load, save, preview, rename and delete, unsigned and
// then signed. Each round ends with an empty device, which the file counts of the next round rely
// on.
TEST_F(RecipeScreen, NamesUpToTheDeviceLimitAreLoadedListedPreviewedRenamedAndDeleted)
{
    constexpr std::size_t LIMIT = 255;
    constexpr std::size_t SIGNATURE = std::char_traits<char>::length(".krrecipesgn");
    constexpr std::size_t WHOLE_DRAFT = std::char_traits<char>::length(".krwhole");
    Host::ConfigSection settings = plc.config("Oven", "kora.Recipe.Csv");
    ui.UISetup.AutoLoadHeader = true;
    std::strcpy(recipe.Header->Name, "long");
    open();
    for (bool const sealed : {false, true}) {
        settings.set("Signature/Type", sealed ? 1 : 0).set("Signature/PassPhrase", "poppy seed");
        // The suffixes take 12 and 8 characters. A signature fits up to 243 (243 + 12 = 255) and a
        // whole draft up to 247 (247 + 8 = 255), so 244 and 248 are the first that fail. With both
        // suffixes 235 gives exactly 255 and 236 gives 256, yet a save is expected to work at
        // either length.
        for (std::size_t const length : {235, 236, 243, 244, 247, 248, 255}) {
            SCOPED_TRACE(testing::Message() << (sealed ? "signed " : "") << length);
            std::string const name = std::string(length - 4, 'b') + ".csv";
            bool const signable = length + SIGNATURE <= LIMIT;
            // A signed save needs room for the signature as well, which lowers its limit from 247
            // to 243.
            bool const saves = length + WHOLE_DRAFT <= LIMIT && (!sealed || signable);

            // As an older version left it.
            heat = static_cast<std::int32_t>(length);
            // The recipe is saved under a short name and renamed on the host, because the block
            // itself refuses to save under the longest names. `heat` holds the length, so a load
            // can be told from that of another round.
            recipe.FileName = text("bread.csv");
            ASSERT_EQ(save(recipe), Status{});
            std::filesystem::rename(file("bread.csv"), file(name));
            if (sealed && signable)
                std::filesystem::rename(file("bread.csv.krrecipesgn"), file(name + ".krrecipesgn"));
            else if (sealed)
                std::filesystem::remove(file("bread.csv.krrecipesgn")); // No such name can be there.

            heat = 0;
            recipe.FileName = text(name);
            // No signature can exist beside such a long name, and with signing on a recipe without
            // one must not load.
            if (sealed && !signable) {
                EXPECT_EQ(load(recipe), krRECIPE_ERR_LOAD_DATA);
            } else {
                EXPECT_EQ(load(recipe), Status{});
                EXPECT_EQ(heat, static_cast<std::int32_t>(length));
            }

            std::string const old = readFile(file(name));
            plc.logJournal().clear();
            plc.alarmJournal().clear();
            // Taken before the save, so an equal count afterwards proves that the refusal came
            // without a single call to the device.
            auto const calls = device.calls();
            heat = 1;
            if (saves) {
                EXPECT_EQ(save(recipe), Status{});
                heat = 0;
                EXPECT_EQ(load(recipe), Status{});
                EXPECT_EQ(heat, 1);
            } else {
                // Its drafts would not fit, so it is refused before the old files are touched.
                EXPECT_EQ(save(recipe), krRECIPE_ERR_SAVE_DATA);
                EXPECT_EQ(device.calls(), calls);
                EXPECT_THAT(plc.log(), Contains(Reported(krRECIPE_ERR_SAVE_DATA, {name, "Recipes"},
                                                         krRECIPE_ERR_INVALID_FILE_NAME)));
                EXPECT_THAT(plc.alarms(), ElementsAre("SaveFailed"));
                EXPECT_EQ(readFile(file(name)), old);
                // Nor does the look for a file of the name as given come first, where no extension helps.
                if (length - 4 + WHOLE_DRAFT > LIMIT) {
                    recipe.FileName = text(name.substr(0, length - 4));
                    EXPECT_EQ(save(recipe), krRECIPE_ERR_SAVE_DATA);
                    EXPECT_EQ(device.calls(), calls);
                    recipe.FileName = text(name);
                }
            }
            EXPECT_EQ(fileNames(device.directory()).size(), sealed && signable ? 2U : 1U);

            press(screen.Recipe.Refresh);
            EXPECT_THAT(shown(), ElementsAre(name));
            settle();
            EXPECT_STREQ(screen.Recipe.Header.Name, "long");

            // As long as the old name, so the same limits hold, but different in its letters. The
            // signature must follow wherever one exists.
            std::string const renamed = std::string(length - 4, 'c') + ".csv";
            list.SelectedIndex = 0;
            std::strcpy(screen.Recipe.NewFileName, renamed.c_str());
            press(screen.Recipe.Rename);
            EXPECT_EQ(ui.StatusID, Status{});
            std::vector<std::string> expected = {renamed};
            if (sealed && signable)
                expected.push_back(renamed + ".krrecipesgn");
            EXPECT_EQ(fileNames(device.directory()), expected);

            list.SelectedIndex = 0;
            press(screen.Recipe.Delete);
            EXPECT_EQ(ui.StatusID, Status{});
            EXPECT_THAT(fileNames(device.directory()), IsEmpty());
        }
    }
}

TEST_F(RecipeScreen, ListIsSortedAndFiltered)
{
    open();
    for (char const* name : {"b", "c.txt", "a"}) {
        create(name);
        // Keeps the times of change apart, since the list shows them in whole seconds. The order
        // of creation b, c, a differs from the order of names, so sorting by date cannot pass for
        // sorting by name.
        plc.runFor(2s);
    }
    // The filters cover no filter at all, an extension, a single character before the dot, which
    // fits all three names, and everything.
    struct {
        KrRecipeUISortOrderEnum order;
        char const* filter;
        Names names;
    } const cases[] = {
        {krRECIPE_UI_SORT_ASCENDING, "", {"a.csv", "b.csv", "c.txt"}},
        {krRECIPE_UI_SORT_DESCENDING, "*.csv", {"b.csv", "a.csv"}},
        {krRECIPE_UI_SORT_DATE_ASCENDING, "?.*", {"b.csv", "c.txt", "a.csv"}},
        {krRECIPE_UI_SORT_DATE_DESCENDING, "*", {"a.csv", "c.txt", "b.csv"}},
    };
    for (auto const& [order, filter, names] : cases) {
        screen.Recipe.SortOrder = order;
        std::strcpy(screen.Recipe.Filter, filter);
        press(screen.Recipe.Refresh);
        EXPECT_EQ(shown(), names);
    }

    writeFile(plc.device("Stick").directory() / "other.csv", "");
    // The list must follow the recipe block's device without a refresh. The filter "*" from the
    // last case is still set and lets the new file through.
    recipe.DeviceName = text("Stick");
    settle();
    EXPECT_THAT(shown(), ElementsAre("other.csv")) << "a new device is listed unasked";
}

// 25 files are shown 10 at a time, so the first row can run from 0 to 15.
TEST_F(RecipeScreen, ButtonsMoveTheSelectionThenThePage)
{
    for (int number = 100; number < 125; ++number)
        writeFile(file(std::to_string(number)), "");
    ui.UISetup.RecipeListSize = 10;
    open();
    list.SelectedIndex = 5;
    struct {
        KrBool& button;
        int first;
        // While more files lie beyond, the selection stops one row short of the page's edge, at 1
        // or 8, and further presses move the page. A page press moves by 8: from 0 to 8, then from
        // 9 to 15 because 17 would run past the end. Only at the very start or end does the
        // selection reach 0 or 9.
        int selected;
    } const presses[] = {
        {list.PageUp, 0, 1},           {list.PageUp, 0, 0},   {list.StepDown, 0, 1},  {list.PageDown, 0, 8},
        {list.PageDown, 8, 8},         {list.StepDown, 9, 8}, {list.PageDown, 15, 8}, {list.PageDown, 15, 9},
        {list.StepDown, 15, 9},        {list.StepUp, 15, 8},  {list.PageUp, 15, 1},   {list.StepUp, 14, 1},
        {screen.Recipe.Refresh, 0, 0},
    };
    for (auto const& step : presses) {
        SCOPED_TRACE(&step - presses);
        press(step.button);
        EXPECT_EQ(list.Names[0], std::to_string(100 + step.first));
        EXPECT_EQ(list.SelectedIndex, step.selected);
        EXPECT_EQ(list.MaxSelection, 9);
        // The range is in percent of all files, 4 for each of the 25, and counts from the end of
        // the list. The first page gives 60 to 100, the page from 8 gives 28 to 68, and the last
        // gives 0 to 40.
        EXPECT_EQ(list.RangeStart, (15 - step.first) * 4);
        EXPECT_EQ(list.RangeEnd, (25 - step.first) * 4);
    }

    ui.Enable = false;
    settle();
    EXPECT_THAT(shown(), IsEmpty());
}

TEST_F(RecipeScreen, EachCommandAsksItsOwnQuestion)
{
    writeFile(file("old.csv"), "");
    writeFile(file("plain"), ""); // A save of "plain" would take this file.
    // With the questions on, a button alone changes nothing. The files stay empty through all the
    // cancelled commands, which the check of "old.csv" below confirms.
    ui.UISetup.Confirmation = {true, true, true, true, true};
    open();
    struct {
        KrBool& button;
        char const* newFile;
        KrRecipeUIMessageEnum question;
    } const cases[] = {
        {screen.Recipe.Load, "", krRECIPE_UI_MSG_CONFIRM_LOAD},
        {screen.Recipe.Save, "", krRECIPE_UI_MSG_CONFIRM_SAVE},
        {screen.New.Create, "new", krRECIPE_UI_MSG_CONFIRM_CREATE},
        {screen.New.Create, "old", krRECIPE_UI_MSG_CONFIRM_SAVE},
        {screen.New.Create, "plain", krRECIPE_UI_MSG_CONFIRM_SAVE},
        {screen.Recipe.Rename, "", krRECIPE_UI_MSG_CONFIRM_RENAME},
        {screen.Recipe.Delete, "", krRECIPE_UI_MSG_CONFIRM_DELETE},
    };
    // Copies both values at the moment of the call, so one comparison covers the message box and
    // the layer behind it. The pair is 0 and 2 while a question stands, and 1 and 0 once it is
    // gone.
    auto const layers = [&] { return std::pair(screen.MessageBox.LayerStatus, screen.DefaultLayerStatus); };
    for (auto const& [button, newFile, question] : cases) {
        std::strcpy(screen.New.FileName, newFile);
        press(button);
        EXPECT_EQ(screen.MessageBox.Type, question);
        EXPECT_THAT(layers(), Pair(0, 2));
        press(screen.MessageBox.Cancel);
        EXPECT_EQ(screen.MessageBox.Type, krRECIPE_UI_MSG_NONE);
        EXPECT_THAT(layers(), Pair(1, 0));
    }

    press(screen.Recipe.Delete);
    // A question that vanishes without an answer counts as not confirmed, so the delete must be
    // dropped.
    screen.MessageBox.Type = krRECIPE_UI_MSG_NONE;
    settle();
    EXPECT_THAT(fileNames(device.directory()), ElementsAre("old.csv", "plain"));
    EXPECT_EQ(readFile(file("old.csv")), "");

    // The counterpart to the cancelled cases: after Confirm the existing file is overwritten with
    // the current value.
    create("old");
    press(screen.MessageBox.Confirm);
    EXPECT_THAT(readFile(file("old.csv")), HasSubstr("gHeat;DINT;200"));
}

// All buttons are set within one cycle. The screen must keep the requests and work them off in a
// fixed order, with the notification last.
TEST_F(RecipeScreen, ButtonsPressedTogetherRunOneAfterAnother)
{
    variable<bool>("gOther");
    auto& notified = parameter("gOther");
    open();
    create("a");

    std::strcpy(screen.New.FileName, "b");
    screen.Recipe.Load = screen.Recipe.Save = screen.New.Create = screen.Recipe.Delete = true;
    screen.Recipe.UpdateNotification = true;
    std::vector<int> statuses;
    // Notes a status when it differs from the one before. A return to idle between two commands
    // would show up as an extra 0, and commands that overlap or swap would change the sequence.
    plc.runUntil([&] {
        if (statuses.empty() || statuses.back() != screen.Status)
            statuses.push_back(screen.Status);
        return notified.UpdateNotification;
    });
    EXPECT_THAT(statuses, ElementsAre(0, 1, 2, 3, 6, 0));
    // The delete ran after "b" was created and still took the selected "a.csv".
    EXPECT_THAT(shown(), ElementsAre("b.csv"));
}

TEST_F(RecipeScreen, FailedCommandsShowTheirStatusUntilErrorReset)
{
    for (char const* name : {"a.csv", "b.csv"})
        writeFile(file(name), "");
    open();
    // `prepare` sets up one failure just before its button is pressed. The loop does not undo it,
    // so the order of the cases counts: those that take away idle time or the file service stand
    // behind the ones that need them.
    struct {
        std::function<void()> prepare;
        KrBool& button;
        KrRecipeErrorEnum status;
    } const cases[] = {
        {[] {}, screen.Recipe.Rename, krRECIPE_ERR_RENAMING_FILE},
        {[&] { std::strcpy(screen.Recipe.NewFileName, "b"); }, screen.Recipe.Rename,
         krRECIPE_ERR_RENAMING_FILE},
        {[&] { std::strcpy(screen.Recipe.NewFileName, "..\\out"); }, screen.Recipe.Rename,
         krRECIPE_ERR_RENAMING_FILE},
        {[&] { std::strcpy(screen.New.FileName, "../out"); }, screen.New.Create,
         krRECIPE_ERR_INVALID_FILE_NAME},
        {[&] { std::memset(screen.New.FileName, 'x', 256); }, screen.New.Create, krRECIPE_ERR_SAVE_DATA},
        {[&] { device.failCall(1, Host::FileCall::Delete); }, screen.Recipe.Delete,
         krRECIPE_ERR_DELETING_FILE},
        {[&] { list.SelectedIndex = 2; }, screen.Recipe.Load, krRECIPE_ERR_INVALID_FILE_NAME},
        {[&] { device.vanish(); }, screen.Recipe.Refresh, krRECIPE_ERR_LISTING_FILES},
        {[&] { plc.idle().refuse(); }, screen.Recipe.Refresh, krRECIPE_ERR_LISTING_FILES},
        {[&] { plc.withdraw(Host::FileCoreService::NAME); }, screen.Recipe.Refresh,
         krRECIPE_ERR_MISSING_KRFILE},
        {[&] { screen.Recipe.SortOrder = KrRecipeUISortOrderEnum{4}; }, screen.Recipe.Refresh,
         krRECIPE_ERR_INVALID_SORT_ORDER},
    };
    for (auto const& failure : cases) {
        SCOPED_TRACE(&failure - cases);
        failure.prepare();
        press(failure.button);
        EXPECT_EQ(ui.StatusID, failure.status);
        EXPECT_EQ(screen.Status, krRECIPE_UI_STATUS_ERROR);

        // The status has to outlast the press and go with one cycle of the reset, which also
        // leaves the next case a clean start.
        ui.ErrorReset = true;
        plc.cycle();
        ui.ErrorReset = false;
        EXPECT_TRUE(!ui.Error && screen.Status == krRECIPE_UI_STATUS_IDLE);
    }
    // None of the failures may cost or add a file, the rename onto the existing "b.csv" included.
    EXPECT_THAT(fileNames(device.directory()), ElementsAre("a.csv", "b.csv"));
}

// Whether a file exists decides which question to ask. When the device cannot tell, guessing "new"
// could overwrite a recipe after the wrong question, so the command has to end with an error.
TEST_F(RecipeScreen, CreateThatCannotTellWhetherTheFileIsThereAsksNothingAndWritesNothing)
{
    writeFile(file("old.csv"), "kept");
    ui.UISetup.Confirmation.RecipeCreate = ui.UISetup.Confirmation.RecipeSave = true;
    open();
    device.failCall(1, Host::FileCall::Info);
    create("old");
    EXPECT_EQ(screen.MessageBox.Type, krRECIPE_UI_MSG_NONE);
    EXPECT_EQ(ui.StatusID, krRECIPE_ERR_SAVE_DATA);
    EXPECT_TRUE(ui.Error);
    EXPECT_EQ(screen.Status, krRECIPE_UI_STATUS_ERROR);
    EXPECT_THAT(plc.log(),
                Contains(Reported(krRECIPE_ERR_SAVE_DATA, {"old", "Recipes"}, Host::DEVICE_FAILED)));

    // No question is open, so a late confirmation must not revive the failed command.
    screen.MessageBox.Confirm = true;
    settle();
    EXPECT_EQ(readFile(file("old.csv")), "kept");
}

TEST_F(RecipeScreen, NamesThatCouldLeaveTheDeviceAreRefusedBeforeAnyFileCall)
{
    writeFile(file("a.csv"), "");
    for (char const* name : {"C:x", "USB1:x"}) // Names of files on this host, so listed too.
        writeFile(file(name), "");
    ui.UISetup.AutoLoadHeader = true;
    ui.UISetup.Confirmation.RecipeCreate = ui.UISetup.Confirmation.RecipeSave = true;
    open();
    ASSERT_THAT(shown(), ElementsAre("C:x", "USB1:x", "a.csv"));
    // Moves the preview to a harmless file and lets it finish, so that its device calls are over
    // before they are counted.
    list.SelectedIndex = 2;
    settle();

    // Covers the whole scratch directory and not just the device, so a file that ended up beside
    // the device would be noticed.
    auto const files = filesBelow(scratch.path());
    auto const calls = device.calls();
    // The error is not reset between presses. Create and Rename expect different codes, so in the
    // loop over the names a status left from the press before cannot pass.
    auto const expectRefusal = [&](KrBool& button, KrRecipeErrorEnum status) {
        press(button);
        EXPECT_EQ(ui.StatusID, status);
        EXPECT_EQ(screen.Status, krRECIPE_UI_STATUS_ERROR);
        EXPECT_EQ(screen.MessageBox.Type, krRECIPE_UI_MSG_NONE);
    };
    for (char const* name : NAMES_OFF_THE_DEVICE) {
        SCOPED_TRACE(name);
        std::strcpy(screen.New.FileName, name);
        expectRefusal(screen.New.Create, krRECIPE_ERR_INVALID_FILE_NAME);
        std::strcpy(screen.Recipe.NewFileName, name);
        expectRefusal(screen.Recipe.Rename, krRECIPE_ERR_RENAMING_FILE);
    }
    // A valid target, so the refusals below can come from the selected file's name alone.
    std::strcpy(screen.Recipe.NewFileName, "b");
    for (std::uint16_t line = 0; line < 2; ++line) {
        SCOPED_TRACE(list.Names[line]);
        list.SelectedIndex = line;
        expectRefusal(screen.Recipe.Load, krRECIPE_ERR_INVALID_FILE_NAME);
        expectRefusal(screen.Recipe.Delete, krRECIPE_ERR_INVALID_FILE_NAME);
        expectRefusal(screen.Recipe.Rename, krRECIPE_ERR_RENAMING_FILE);
    }
    // Planted text: the header must be cleared actively when the preview is refused, not just left
    // as it was.
    std::strcpy(screen.Recipe.Header.Name, "of another file");
    list.SelectedIndex = 0;
    settle();
    EXPECT_STREQ(screen.Recipe.Header.Name, "") << "a refused preview shows no header";
    EXPECT_EQ(device.calls(), calls);
    EXPECT_EQ(filesBelow(scratch.path()), files);
}

TEST_F(RecipeScreen, PreviewEndsOnTheLastSelectionEvenAfterAFailure)
{
    ui.UISetup.AutoLoadHeader = true;
    open();
    for (char const* name : {"a", "b", "c"})
        create(name);
    EXPECT_STREQ(screen.Recipe.Header.Name, "a");

    // The preview of row 1 fails for want of idle time. That must not block the previews after it.
    plc.idle().refuse();
    list.SelectedIndex = 1;
    settle();
    for (std::uint16_t line = 0; line < 3; ++line) { // Faster than idle time.
        list.SelectedIndex = line;
        // Runs the tasks without idle time, so the selection has changed twice before a file can
        // be read. The header of the last row must win.
        plc.runTasks();
    }
    settle();
    EXPECT_STREQ(screen.Recipe.Header.Name, "c");

    // Once the preview is settled, the cycles must not go on allocating memory, as a preview that
    // keeps starting anew might.
    std::uint64_t const allocations = module.heap().allocations;
    plc.runFor(1s);
    EXPECT_EQ(module.heap().allocations, allocations);
}

// Both files carry the same kind of header records, but "b.csv" lacks the title line with the
// column names. Neither its own "untitled" nor the "genuine" of the file before may appear.
TEST_F(RecipeScreen, PreviewOfAFileThatIsNoRecipeShowsNoHeader)
{
    std::string const header = "KrRecipe.Header;$Type;STRING;HeaderData\r\nKrRecipe.Header;Name;STRING;";
    writeFile(file("a.csv"), "Parameter;Field;DataType;Value\r\n" + header + "genuine");
    writeFile(file("b.csv"), header + "untitled");
    ui.UISetup.AutoLoadHeader = true;
    open();
    ASSERT_THAT(shown(), ElementsAre("a.csv", "b.csv"));
    settle();
    EXPECT_STREQ(screen.Recipe.Header.Name, "genuine");
    list.SelectedIndex = 1;
    settle();
    EXPECT_STREQ(screen.Recipe.Header.Name, "");
}

TEST_F(RecipeScreen, WaitsForItsRecipeBlockAndItsConnection)
{
    recipe.Enable = false;
    ui.Enable = true;
    settle();
    EXPECT_FALSE(ui.Active);
    EXPECT_EQ(ui.StatusID, krRECIPE_INF_WAIT_RECIPE_FB);

    recipe.Enable = true;
    // With the recipe block back, the missing connection is the next thing to be reported. Both
    // waits end by themselves once the cause is gone, with no error reset.
    ui.UIConnect = nullptr;
    settle();
    EXPECT_EQ(ui.StatusID, krRECIPE_WRN_MISSING_UICONNECT);
    ui.UIConnect = &screen;
    settle();
    EXPECT_EQ(ui.StatusID, 0);

    recipe.Enable = false;
    settle();
    EXPECT_EQ(ui.StatusID, krRECIPE_INF_WAIT_RECIPE_FB);
    // A notification has nobody to go to and ends in an error, unlike save, load and create, which
    // fall back to waiting.
    press(screen.Recipe.UpdateNotification);
    EXPECT_EQ(ui.StatusID, krRECIPE_ERR_MISSING_RECIPE);
}

// The list was filled while the block was there, so the load has a file selected. The commands
// must still end, give their buttons back and leave the screen idle, without an error to
// acknowledge.
TEST_F(RecipeScreen, CommandsWithoutARecipeBlockEndWaitingForOne)
{
    writeFile(file("a.csv"), "");
    open();
    recipe.Enable = false;
    settle();
    std::strcpy(screen.New.FileName, "b");
    for (KrBool* button : {&screen.Recipe.Save, &screen.Recipe.Load, &screen.New.Create}) {
        press(*button);
        EXPECT_EQ(ui.StatusID, krRECIPE_INF_WAIT_RECIPE_FB);
        EXPECT_FALSE(ui.Error);
        EXPECT_EQ(screen.Status, krRECIPE_UI_STATUS_IDLE);
    }
    EXPECT_THAT(fileNames(device.directory()), ElementsAre("a.csv"));

    recipe.Enable = true;
    settle();
    EXPECT_EQ(ui.StatusID, 0);
}

// The parameter block on "gHeld" holds the save until it is confirmed, which nobody does here. The
// command can therefore end just through the loss of its recipe block.
TEST_F(RecipeScreen, CommandEndsWhenItsRecipeBlockGoesAway)
{
    variable<bool>("gHeld");
    parameter<KrRecipeRegParSyncInstance>("gHeld");
    open();
    create("a");
    EXPECT_EQ(screen.Status, krRECIPE_UI_STATUS_CREATE);

    recipe.Enable = false;
    plc.runUntil([&] { return screen.Status != krRECIPE_UI_STATUS_CREATE; });
}

TEST_F(RecipeScreen, HeldSaveDoesNotHoldUpTheTeardownAndIsNotLostByIt)
{
    variable<bool>("gHeld");
    auto& holder = parameter<KrRecipeRegParSyncInstance>("gHeld");
    open();
    // Counted before the save starts. The same count at the end shows that the held work let go of
    // the library once it was done.
    auto const references = libraryReferences();
    create("a");

    // The screen goes inactive at once though its save is still held. The save belongs to the
    // recipe block and must go on without the screen.
    ui.Enable = false;
    settle();
    EXPECT_FALSE(ui.Active);

    holder.ConfirmSave = true;
    settle();
    EXPECT_THAT(readFile(file("a.csv")), HasSubstr("gHeat;DINT;200"));
    EXPECT_EQ(libraryReferences(), references);
}

TEST_F(RecipeScreen, ListingSurvivesTheWithdrawalOfItsService)
{
    writeFile(file("a recipe with a long name.csv"), "");
    ui.Enable = true;
    settle();
    // Set by hand, since `press()` would run the listing to its end. One cycle gets it started
    // before the service is withdrawn, and it must still finish and fill the list.
    screen.Recipe.Refresh = true;
    plc.cycle();
    plc.withdraw(Host::FileCoreService::NAME);
    settle();
    EXPECT_THAT(shown(), ElementsAre("a recipe with a long name.csv"));
}

TEST_F(RecipeScreen, TeardownWaitsForWorkInIdleTime)
{
    writeFile(file("a.csv"), "");
    ui.UISetup.AutoLoadHeader = true;
    // The three buttons lead to different work in idle time: a preview through the changed
    // selection, a listing and a delete.
    for (KrBool* button : {&list.StepDown, &screen.Recipe.Refresh, &screen.Recipe.Delete}) {
        writeFile(file("b.csv"), "");
        open();
        *button = true;
        plc.runTasks();
        ui.Enable = false;
        // Tasks and deferred work run here but idle time does not, so the work cannot finish and
        // the screen must stay active. `runUntil` then lets it end.
        for (int cycle = 0; cycle < 5; ++cycle) {
            plc.runTasks();
            plc.runDeferred();
        }
        EXPECT_TRUE(ui.Active);
        plc.runUntil([&] { return !ui.Active; });
    }
    // The delete of the last round was carried out although the screen had been disabled
    // meanwhile.
    EXPECT_THAT(fileNames(device.directory()), ElementsAre("b.csv"));
}

} // namespace
} // namespace kora::Test
