/// Saves that fail or stop half-way, and what the next access of the recipe makes of what they left.

#include "tests/KrRecipe/RecipeTest.h"

namespace kora::Test {
namespace {

using namespace testing;
using Names = std::vector<std::string>;

enum class Sealing {
    Plain,
    Encrypted,
    Signed, ///< And encrypted.
};

template <class Format>
class InterruptedSave : public FormatTest<Format> {
protected:
    static constexpr int UNTOUCHED = 999;

    InterruptedSave()
    {
        this->parameter("gDough");
        ui.KrLink = this->recipe.KrLink;
        ui.UISetup = KR_RECIPE_UI_SETUP_INITIAL;
        ui.UIConnect = &screen;
        ui.Enable = true;
    }

    void seal(Sealing sealing)
    {
        this->settings.set("Encryption", sealing != Sealing::Plain).set("PassPhrase", "open sesame");
        this->settings.set("Signature/Type", sealing == Sealing::Signed ? 1 : 0)
            .set("Signature/PassPhrase", "poppy seed");
    }

    Status saveNumber(int number)
    {
        dough = doughOf(number);
        return this->save();
    }

    /// Saves the next two numbers, and counts the file calls of the second save, which replaces a recipe.
    std::uint64_t callsOfAReplacingSave(int& number)
    {
        EXPECT_EQ(saveNumber(++number), Status{});
        auto const before = this->device.calls();
        EXPECT_EQ(saveNumber(++number), Status{});
        return this->device.calls() - before;
    }

    /// Loads into values that all differ from any saved ones, and answers the status and what it left.
    std::pair<Status, std::optional<int>> loadNumber()
    {
        dough = doughOf(UNTOUCHED);
        Status const status = this->load();
        return {status, numberOf(dough)};
    }

    /// After a save of `number` that answered `saved`, over a recipe of `stored`: a load finds one of them
    /// whole, or, signed, refuses the new recipe beside a companion that is not its own and changes no
    /// PV. Answers whether it refused, and leaves in `stored` what the recipe holds.
    bool expectOneSaveWhole(Status saved, int number, int& stored, Sealing sealing)
    {
        auto const [loaded, values] = loadNumber();
        if (loaded.isZero() || sealing != Sealing::Signed) {
            EXPECT_EQ(loaded, Status{});
            EXPECT_THAT(values, Optional(AnyOf(saved.isZero() ? number : stored, number)));
            stored = values.value_or(stored);
            return false;
        }
        EXPECT_EQ(loaded, krRECIPE_ERR_LOAD_DATA);
        EXPECT_EQ(values, UNTOUCHED);
        // Loaded unsigned, the new recipe is whole.
        this->settings.set("Signature/Type", 0);
        EXPECT_THAT(loadNumber(), Pair(Status{}, Optional(number)));
        seal(sealing);
        stored = number;
        return true;
    }

    /// What the screen lists, after a refresh.
    Names shown()
    {
        screen.Recipe.Refresh = true;
        this->plc.runFor(100ms);
        Names names(screen.Recipe.List.Names, screen.Recipe.List.Names + 20);
        std::erase(names, "");
        return names;
    }

    Names recipeFiles(Sealing sealing) const
    {
        if (sealing == Sealing::Signed)
            return {Format::FILE_NAME, Format::FILE_NAME + std::string(".krrecipesgn")};
        return {Format::FILE_NAME};
    }

    Dough& dough = this->template variable<Dough>("gDough", doughType());
    KrRecipeUIInstance& ui = this->block(KrRecipeUI);
    KrRecipeUIConnectType& screen = this->template keep<KrRecipeUIConnectType>();
};

TYPED_TEST_SUITE(InterruptedSave, Formats, );

TYPED_TEST(InterruptedSave, WhicheverCallOfASaveFailsTheNextLoadFindsTheOldOrTheNewRecipeWhole)
{
    int number = 0;
    for (Sealing const sealing : {Sealing::Plain, Sealing::Encrypted, Sealing::Signed}) {
        SCOPED_TRACE(static_cast<int>(sealing));
        this->seal(sealing);
        auto const calls = this->callsOfAReplacingSave(number);
        int stored = number;

        int survived = 0;
        int refused = 0;
        for (std::uint64_t call = 1; call <= calls; ++call) {
            SCOPED_TRACE(call);
            this->device.failCall(call);
            Status const saved = this->saveNumber(++number);
            ASSERT_FALSE(this->device.isFaultPending());
            EXPECT_THAT(saved, AnyOf(Status{}, krRECIPE_ERR_SAVE_DATA));
            survived += saved.isZero();
            // The listing settles what the save left, and shows no draft.
            EXPECT_THAT(this->shown(), Each(TypeParam::FILE_NAME));

            refused += this->expectOneSaveWhole(saved, number, stored, sealing);
            EXPECT_EQ(fileNames(this->device.directory()), this->recipeFiles(sealing));
        }
        // Only the removal of a draft that is not there before it is made.
        EXPECT_EQ(survived, sealing == Sealing::Signed ? 2 : 1);
        // Only where the recipe has taken its place and its signature has not: at the recipe's last
        // rename, and at the removal of the old signature.
        EXPECT_EQ(refused, sealing == Sealing::Signed ? 2 : 0);
    }
    EXPECT_EQ(this->device.openHandles(), 0);
}

TYPED_TEST(InterruptedSave, SignedRecipeWithoutRoomForItsCompanionsDraftsIsNeverLostNorLoadedMismatched)
{
    // Room for the recipe's drafts and for its companion, but not for the companion's drafts.
    std::string const name = std::string(240 - std::strlen(TypeParam::FILE_NAME), 'r') + TypeParam::FILE_NAME;
    this->recipe.FileName = this->text(name);
    this->seal(Sealing::Signed);
    int number = 0;
    auto const calls = this->callsOfAReplacingSave(number);
    int stored = number;

    int refused = 0;
    for (std::uint64_t call = 1; call <= calls; ++call) {
        SCOPED_TRACE(call);
        this->device.failCall(call);
        Status const saved = this->saveNumber(++number);
        EXPECT_THAT(saved, AnyOf(Status{}, krRECIPE_ERR_SAVE_DATA));
        // Its companion may be old, broken or missing.
        refused += this->expectOneSaveWhole(saved, number, stored, Sealing::Signed);
        EXPECT_THAT(fileNames(this->device.directory()),
                    AllOf(Contains(name), IsSubsetOf({name, name + ".krrecipesgn"})));
    }
    // Only at the calls that write the companion in place once the recipe has taken its own: the old
    // one's removal, and the creation, write and close of the new one.
    EXPECT_EQ(refused, 4);
    EXPECT_EQ(this->device.openHandles(), 0);
}

TYPED_TEST(InterruptedSave, FullDeviceFailsTheSaveAndKeepsTheOldRecipe)
{
    ASSERT_EQ(this->saveNumber(1), Status{});
    std::string const old = this->stored();
    this->plc.logJournal().clear();
    this->device.failWritesAfter(old.size() / 2);
    EXPECT_EQ(this->saveNumber(2), krRECIPE_ERR_SAVE_DATA);
    EXPECT_THAT(this->plc.log(), Contains(Reported(krRECIPE_ERR_SAVE_DATA, {TypeParam::FILE_NAME, "Recipes"},
                                                   Host::DEVICE_FULL)));
    EXPECT_THAT(this->plc.alarms(), ElementsAre("SaveFailed"));
    EXPECT_THAT(fileNames(this->device.directory()), ElementsAre(TypeParam::FILE_NAME));
    EXPECT_EQ(this->stored(), old);
    EXPECT_THAT(this->loadNumber(), Pair(Status{}, Optional(1)));
}

TYPED_TEST(InterruptedSave, WhatACutLeftIsFinishedOrUndoneByTheNextAccess)
{
    std::string const name = TypeParam::FILE_NAME;
    this->ui.UISetup.AutoLoadHeader = true;
    ASSERT_EQ(this->saveNumber(1), Status{});
    std::string const first = this->stored();
    ASSERT_EQ(this->saveNumber(2), Status{});
    std::string const second = this->stored();

    // Cut after the new recipe was whole, but before the old one went: the old one stays.
    writeFile(this->file(name + ".krwhole"), first);
    writeFile(this->file(name + ".krpart"), first.substr(0, 10));
    EXPECT_THAT(this->loadNumber(), Pair(Status{}, Optional(2)));
    EXPECT_THAT(fileNames(this->device.directory()), ElementsAre(name));

    // Cut after the old one went: the new one takes its name.
    std::filesystem::rename(this->file(name), this->file(name + ".krwhole"));
    EXPECT_THAT(this->loadNumber(), Pair(Status{}, Optional(2)));
    EXPECT_EQ(this->stored(), second);

    // Cut while the new one was written: the part goes, here at the screen's preview after the listing.
    writeFile(this->file(name + ".krpart"), first);
    EXPECT_THAT(this->shown(), ElementsAre(name));
    EXPECT_THAT(fileNames(this->device.directory()), ElementsAre(name));

    // A draft is no recipe: it can neither be saved nor loaded by its own name, in any letter case.
    for (char const* suffix : {".krpart", ".krwhole", ".KRPART", ".KrWhole"}) {
        this->recipe.FileName = this->text(name + suffix);
        EXPECT_EQ(this->saveNumber(3), krRECIPE_ERR_INVALID_FILE_NAME);
        EXPECT_EQ(this->loadNumber().first, krRECIPE_ERR_INVALID_FILE_NAME);
    }
    EXPECT_THAT(fileNames(this->device.directory()), ElementsAre(name));
}

} // namespace
} // namespace kora::Test
