/// What a save and a load do alike in both formats.

#include "Host/Services/EventService.h"
#include "Host/Services/LoginService.h"
#include "tests/KrRecipe/RecipeTest.h"

namespace kora::Test {
namespace {

using namespace testing;

// Cause logged when the companion file is there but does not fit the content or the pass phrase.
// The command itself still reports krRECIPE_ERR_LOAD_DATA, so only the log tells the causes apart.
constexpr Status SIGNATURE_MISMATCH{0xC09008B9U};
// Cause logged when the companion file is gone.
constexpr Status SIGNATURE_UNREADABLE{0xC09008BAU};

std::string sha256Hex(std::string_view text)
{
    // With -r the tool prints the digest first and the name of its input after it, so the first 64
    // characters are the 32 bytes of the SHA-256 in hex.
    return toolOutput({"openssl", "dgst", "-sha256", "-r"}, text).substr(0, 64);
}

template <class Format>
class RecipeStorage : public FormatTest<Format> {
protected:
    // Member initializers run before this body, so gHeat exists and holds 230 by the time it is
    // registered.
    RecipeStorage() { this->parameter("gHeat", "bread"); }

    // Turns on encryption and signing for the commands that follow. The two pass phrases differ,
    // so a key used in the wrong place would show. Nothing here switches them off again, so plain
    // saves have to come first in a test.
    void seal()
    {
        this->settings.set("Encryption", true).set("PassPhrase", "open sesame");
        this->settings.set("Signature/Type", 1).set("Signature/PassPhrase", "poppy seed");
    }

    // The signature lies beside the recipe under the full file name plus a further extension:
    // bread.xml is signed in bread.xml.krrecipesgn.
    std::filesystem::path companion() const
    {
        return this->file(Format::FILE_NAME + std::string(".krrecipesgn"));
    }

    // Matches the log entry that a failed command leaves: the status, then the file and the device
    // as its arguments, then the cause beneath it.
    auto failureOfFile(Status status, Matcher<Status> const& cause) const
    {
        return Logged(status, ElementsAre(Format::FILE_NAME, "Recipes"), cause);
    }

    /// Saves a new value and loads it back, with the first file call failing, then the second, and so on.
    void failEachCall()
    {
        // The first round arms the fault before the save, the second between the save and the
        // load, so each command meets the fault in calls of its own.
        for (bool const whileLoading : {false, true}) {
            int call = 0;
            do {
                SCOPED_TRACE(++call);
                // The counter is a member and runs on through later calls of this method, so each
                // pass saves a new value other than 0. A load that picks up an older file then
                // gives a number that is neither 0 nor the one just saved.
                std::int16_t const saved = heat = ++lastValue_;
                if (!whileLoading)
                    this->device.failCall(call);
                if (Status const outcome = this->save(); !outcome.isZero()) {
                    EXPECT_EQ(outcome, krRECIPE_ERR_SAVE_DATA);
                    // In a do-while loop this jumps to the condition: the fault has struck and is
                    // no longer pending, so the next call number gets its turn.
                    continue;
                }
                // A fault still pending after a good save means that the save makes fewer calls
                // than the number, so the round is done. A fault that struck without failing the
                // save goes on to the load, which then has to succeed.
                if (whileLoading)
                    this->device.failCall(call);
                else if (this->device.isFaultPending())
                    break;
                heat = 0;
                Status const outcome = this->load();
                // A load may get over a failing call, so the PV decides what is expected of it:
                // still 0 asks for the error, the new value for success.
                EXPECT_EQ(outcome, whileLoading && heat == 0 ? krRECIPE_ERR_LOAD_DATA : krRECIPE_NO_ERROR);
                EXPECT_THAT(heat, AnyOf(0, saved));
            } while (!this->device.isFaultPending());
            // The fault armed last has not struck; left in place, it would hit the next round or
            // the next caller.
            this->device.repair();
            // The last number is the one that did not strike, so more than 3 means that at least
            // three file calls have failed in turn.
            EXPECT_GT(call, 3);
        }
        EXPECT_EQ(this->device.openHandles(), 0);
    }

    std::int16_t lastValue_ = 0;
    std::int16_t& heat = this->template variable<std::int16_t>("gHeat") = 230;
};

TYPED_TEST_SUITE(RecipeStorage, Formats, );

TYPED_TEST(RecipeStorage, CategoryAndLoadTypeChooseWhatTakesPart)
{
    auto& sugar = this->template variable<std::int16_t>("gSugar") = 50;
    auto& header = *(this->recipe.Header = &this->template keep<KrRecipeHeaderType>({"Rye", "dark", "2", 7}));
    // Differs from the category of gHeat in its first letter only, so the filter below has to heed
    // the case.
    this->parameter("gSugar", "Bread");
    ASSERT_EQ(this->save(), Status{});

    this->heat = sugar = 0;
    header = {};
    // With the value 1 only the header is loaded; the PVs keep the 0 they were just given.
    this->recipe.LoadType = decltype(this->recipe.LoadType){1};
    EXPECT_EQ(this->load(), Status{});
    EXPECT_THAT(header, FieldsAre(StrEq("Rye"), StrEq("dark"), StrEq("2"), 7));
    EXPECT_EQ(this->heat, 0);

    this->recipe.LoadType = {};
    this->recipe.Category = this->text("bread");
    EXPECT_EQ(this->load(), Status{});
    EXPECT_EQ(this->heat, 230);
    EXPECT_EQ(sugar, 0);
    // The size is that of the whole file, although the category kept part of its content from
    // being loaded.
    EXPECT_EQ(this->recipe.Info.FileSize, this->stored().size());

    // The filtered save replaces the file and does not merge with it, so gSugar from the first
    // save is gone.
    EXPECT_EQ(this->save(), Status{});
    EXPECT_THAT(this->stored(), AllOf(HasSubstr("gHeat"), Not(HasSubstr("gSugar"))));
    this->recipe.Category = this->text("cake");
    EXPECT_EQ(this->save(), krRECIPE_WRN_EMPTY_RECIPE);
    EXPECT_EQ(this->load(), krRECIPE_WRN_NO_PV_FOUND);

    // A block of its own without a PV gets a different warning from one whose category merely
    // matches nothing.
    auto& lonely = this->fileBlock(TypeParam::ENTRY, "Lonely");
    EXPECT_EQ(RecipeTest::save(lonely), krRECIPE_WRN_NO_PV_REGISTERED);
    EXPECT_EQ(RecipeTest::load(lonely), krRECIPE_WRN_NO_PV_REGISTERED);
    EXPECT_THAT(this->plc.alarms(), IsEmpty());
}

TYPED_TEST(RecipeStorage, ExtensionIsAddedOnlyToANewNameWithoutOne)
{
    // The file old exists under just this name, so the save goes to it and adds nothing. The name
    // bread is new and bare and gets the extension; notes.txt has one already.
    writeFile(this->file("old"), "");
    for (char const* name : {"bread", "old", "notes.txt"}) {
        this->recipe.FileName = this->text(name);
        EXPECT_EQ(this->save(), Status{});
    }
    this->settings.set("AutoExtension", false);
    this->recipe.FileName = this->text("bare");
    EXPECT_EQ(this->save(), Status{});
    EXPECT_THAT(fileNames(this->device.directory()),
                ElementsAre("bare", TypeParam::FILE_NAME, "notes.txt", "old"));
}

TYPED_TEST(RecipeStorage, NameThatCouldLeaveTheDeviceIsRefusedBeforeAnyFileCall)
{
    this->settle();
    // Lists the whole scratch directory and not just that of the device, so a file put beside the
    // device would show too. Both snapshots follow settle(), which keeps file calls of the
    // start-up out of the comparison.
    auto const files = filesBelow(this->scratch.path());
    auto const calls = this->device.calls();
    for (char const* name : NAMES_OFF_THE_DEVICE) {
        SCOPED_TRACE(name);
        this->recipe.FileName = this->text(name);
        EXPECT_EQ(this->save(), krRECIPE_ERR_INVALID_FILE_NAME);
        EXPECT_EQ(this->load(), krRECIPE_ERR_INVALID_FILE_NAME);
    }
    EXPECT_EQ(this->device.calls(), calls);
    EXPECT_EQ(filesBelow(this->scratch.path()), files);
}

TYPED_TEST(RecipeStorage, LoadOfAMissingFileFailsAndCreatesNone)
{
    EXPECT_EQ(this->load(), krRECIPE_ERR_LOAD_DATA);
    EXPECT_THAT(this->plc.log(),
                Contains(this->failureOfFile(krRECIPE_ERR_LOAD_DATA, Status{Runtime::FILE_NOT_FOUND})));
    EXPECT_THAT(this->plc.alarms(), ElementsAre("LoadFailed"));
    // Opening a file for a load must not create it as a side effect.
    EXPECT_THAT(fileNames(this->device.directory()), IsEmpty());
    EXPECT_STREQ(this->recipe.Info.LastLoadedRecipe, "");
}

TYPED_TEST(RecipeStorage, ACutOrGarbledFileChangesNothingButTheRegisteredPvs)
{
    // The guard lies directly behind the text, and only the text is registered. A loaded value
    // written beyond its 4 bytes would run into the guard.
    struct Guarded {
        char text[4];
        char guard[4];
    };
    auto& guarded = this->template variable<Guarded>(
        "gText", Host::structure<Guarded>({{"a", &Guarded::text}, {"b", &Guarded::guard}})) = {"abc", "xyz"};
    this->parameter("gText.a");
    this->recipe.Header = &this->template keep<KrRecipeHeaderType>();
    ASSERT_EQ(this->save(), Status{});
    std::string const whole = this->stored();

    for (std::size_t at = 0; at < whole.size(); ++at) {
        SCOPED_TRACE(at);
        Status const cut = this->load(whole.substr(0, at));
        // A CSV file cut at the end of a line is still a valid, shorter one, so only XML has to
        // fail. Of 100 bytes, the cuts to 0 up to 98 must fail; the one that lacks just the last
        // byte is exempt.
        if (std::is_same_v<TypeParam, Xml> && at + 1 < whole.size()) {
            EXPECT_EQ(cut, krRECIPE_ERR_LOAD_DATA);
        }
        // A letter, a quote and two bytes that occur in no UTF-8 text take the place of one byte.
        // Some results are still valid recipes, so the outcome is left open and only the guard
        // counts.
        for (char const* garbage : {"b", "\"", "\xFF\xFF"})
            this->load(std::string(whole).replace(at, 1, garbage));
        ASSERT_STREQ(guarded.guard, "xyz");
    }
}

TYPED_TEST(RecipeStorage, AnyFailedTransferOrCloseFailsTheCommand)
{
    using Host::FileCall;
    this->template variable<std::int16_t[300]>("gLongerThanTheBuffer");
    this->parameter("gLongerThanTheBuffer");

    // Fails the first call of the kind, then the second, and so on, until the command ends before
    // the armed number is reached. That last run has to succeed, so a complete file is left behind
    // for the next one.
    auto const failEach = [&](FileCall kind, auto command, Status failure, char const* alarm) {
        for (int number = 1;; ++number) {
            this->plc.alarmJournal().clear();
            this->device.failCall(number, kind);
            Status const outcome = command();
            if (this->device.isFaultPending()) {
                EXPECT_EQ(outcome, Status{});
                // Ending at number 1 would mean that the command makes no call of this kind and
                // nothing was tested.
                EXPECT_GT(number, 1);
                return this->device.repair();
            }
            EXPECT_EQ(outcome, failure) << "call " << number << " of kind " << static_cast<int>(kind);
            EXPECT_THAT(this->plc.alarms(), ElementsAre(alarm));
            // The size from an earlier success must not linger after a failure.
            EXPECT_EQ(this->recipe.Info.FileSize, 0);
        }
    };
    for (bool const sealed : {false, true}) {
        if (sealed)
            this->seal();
        for (FileCall const kind : {FileCall::Create, FileCall::Write, FileCall::Close})
            failEach(
                kind, [&] { return this->save(); }, krRECIPE_ERR_SAVE_DATA, "SaveFailed");
        // These loads need the intact file left by the last, successful save of the loop above.
        for (FileCall const kind : {FileCall::Open, FileCall::Read, FileCall::Close})
            failEach(
                kind, [&] { return this->load(); }, krRECIPE_ERR_LOAD_DATA, "LoadFailed");
    }
}

TYPED_TEST(RecipeStorage, WhicheverFileCallFailsTheResultIsRightOrAnError)
{
    // A file of exactly the given name is the one meant, and not its namesake with an extension.
    for (char const* name : {TypeParam::FILE_NAME, "bread"}) {
        // In the second round bread stands beside the file with the extension from the first. A
        // load that fell back on that one would bring an older value, which failEachCall()
        // rejects.
        writeFile(this->file(name), "");
        this->recipe.FileName = this->text(name);
        this->failEachCall();
    }
    this->seal();
    this->failEachCall();
}

TYPED_TEST(RecipeStorage, FileBeyondTheHeapFailsItsLoadAndNoOther)
{
    ASSERT_EQ(this->save(), Status{});
    std::string const intact = this->stored();
    // Fills the file up with zero bytes to 100,000,000. Its beginning is still the recipe, so heat
    // would change if the load used just the part it could hold.
    std::filesystem::resize_file(this->file(TypeParam::FILE_NAME), 100'000'000);
    this->heat = 0;
    EXPECT_EQ(this->load(), krRECIPE_ERR_LOAD_DATA);
    EXPECT_THAT(this->plc.log(), Contains(this->failureOfFile(krRECIPE_ERR_LOAD_DATA, Status{0xC09003EEU})));
    EXPECT_EQ(this->heat, 0);
    // The same content at its usual size loads right afterwards, so the failed load must not leave
    // the block unusable.
    EXPECT_EQ(this->load(intact), Status{});
    EXPECT_EQ(this->heat, 230);
}

TYPED_TEST(RecipeStorage, OpensslDeciphersAndVerifiesASealedFile)
{
    ASSERT_EQ(this->save(), Status{});
    std::string padded = this->stored();
    // Zero bytes fill the plain text up to a multiple of the 16-byte AES block: 100 bytes become
    // (100 + 15) / 16 * 16 = 112, and 112 stay 112.
    padded.resize((padded.size() + 15) / 16 * 16);
    this->seal();
    ASSERT_EQ(this->save(), Status{});

    // The key is the plain SHA-256 of the pass phrase. With -nopad the tool neither checks nor
    // strips padding, so the zero bytes stay in its output and can be compared.
    EXPECT_EQ(toolOutput({"openssl", "enc", "-d", "-aes-256-cbc", "-nopad", "-K", sha256Hex("open sesame"),
                          "-iv", KORA_RECIPE_AES_IV},
                         this->stored()),
              padded);
    // The MAC is taken over the stored bytes, that is, over the encrypted file, with the SHA-256
    // of the second pass phrase as its key.
    std::string const mac = toolOutput(
        {"openssl", "dgst", "-sha256", "-r", "-mac", "HMAC", "-macopt", "hexkey:" + sha256Hex("poppy seed")},
        this->stored());
    EXPECT_EQ(toolOutput({"xmllint", "--xpath", "/*/KrRecipeSignature", this->companion()}),
              "<KrRecipeSignature Type=\"HMAC-SHA256\" Value=\"" + mac.substr(0, 64) + "\"/>\n");

    this->heat = 0;
    EXPECT_EQ(this->load(), Status{});
    EXPECT_EQ(this->heat, 230);
}

TYPED_TEST(RecipeStorage, NoPvChangesWithoutTheRightSignatureAndKey)
{
    // Puts the content in place of the recipe file while the companion stays as it is. The log
    // must hold just two entries: the cause by itself, then the failure of the command with this
    // cause beneath it.
    auto const expectRefusal = [&](std::string const& content, Status cause) {
        this->heat = 0;
        EXPECT_EQ(this->load(content), krRECIPE_ERR_LOAD_DATA);
        EXPECT_THAT(this->plc.log(),
                    ElementsAre(Logged(cause), this->failureOfFile(krRECIPE_ERR_LOAD_DATA, cause)));
        EXPECT_THAT(this->plc.alarms(), ElementsAre("LoadFailed"));
        EXPECT_EQ(this->heat, 0);
    };
    this->settings.set("Signature/Type", 1);
    ASSERT_EQ(this->save(), Status{});
    std::string const genuine = this->stored();
    std::string forged = genuine;
    expectRefusal(forged.replace(forged.find("230"), 3, "999"), SIGNATURE_MISMATCH);
    this->settings.set("Signature/PassPhrase", "another");
    expectRefusal(genuine, SIGNATURE_MISMATCH);
    std::filesystem::remove(this->companion());
    expectRefusal(genuine, SIGNATURE_UNREADABLE);

    this->seal();
    this->heat = 230;
    ASSERT_EQ(this->save(), Status{});
    this->heat = 0;
    // The signature still fits the file, so only the wrong encryption key can stop this load.
    this->settings.set("PassPhrase", "open barley");
    EXPECT_EQ(this->load(), krRECIPE_ERR_LOAD_DATA);
    EXPECT_EQ(this->heat, 0);
}

TYPED_TEST(RecipeStorage, FileThatTheKeyDoesNotOpenOrThatIsNoRecipeFailsTheLoadAndChangesNothing)
{
    auto& header = *(this->recipe.Header = &this->template keep<KrRecipeHeaderType>({"Rye", "dark", "2", 7}));
    this->settings.set("PassPhrase", "open sesame");
    ASSERT_EQ(this->save(), Status{});
    std::string const plain = this->stored();
    this->settings.set("Encryption", true);
    ASSERT_EQ(this->save(), Status{});
    std::string const sealed = this->stored();

    // What lies in the file, and the settings it is loaded with.
    struct Case {
        char const* what;
        std::string content;
        bool encryption;
        char const* passPhrase;
    };
    Case const cases[] = {
        {"another key", sealed, true, "open barley"},
        {"a plain file", plain, true, "open sesame"},
        {"notes", "just some notes", false, ""},
        {"nothing", "", false, ""},
    };
    for (Case const& file : cases) {
        for (bool const headerOnly : {false, true}) {
            SCOPED_TRACE(std::string(file.what) + (headerOnly ? ", header only" : ""));
            this->settings.set("Encryption", file.encryption).set("PassPhrase", file.passPhrase);
            this->recipe.LoadType = static_cast<decltype(this->recipe.LoadType)>(headerOnly);
            this->heat = 0;
            // Values other than the saved ones, so a header that was read before the failure would
            // show.
            header = {"mine", "", "", 1};
            EXPECT_EQ(this->load(file.content), krRECIPE_ERR_LOAD_DATA);
            EXPECT_THAT(this->plc.log(), Contains(this->failureOfFile(krRECIPE_ERR_LOAD_DATA, _)));
            EXPECT_THAT(this->plc.alarms(), ElementsAre("LoadFailed"));
            EXPECT_EQ(this->heat, 0);
            EXPECT_THAT(header, FieldsAre(StrEq("mine"), StrEq(""), StrEq(""), 1));
            EXPECT_STREQ(this->recipe.Info.LastLoadedRecipe, "");
        }
    }

    // The content refused above loads with the right pass phrase, so it was the key that stopped
    // it and not the file.
    this->settings.set("Encryption", true).set("PassPhrase", "open sesame");
    this->recipe.LoadType = {};
    EXPECT_EQ(this->load(sealed), Status{});
    EXPECT_EQ(this->heat, 230);
    EXPECT_THAT(header, FieldsAre(StrEq("Rye"), StrEq("dark"), StrEq("2"), 7));
    EXPECT_STREQ(this->recipe.Info.LastLoadedRecipe, TypeParam::FILE_NAME);
}

TYPED_TEST(RecipeStorage, AuditNamesTheFileTheDeviceAndTheUser)
{
    auto const& audit = this->plc.template service<Host::EventService>();
    EXPECT_EQ(this->save(), Status{});
    EXPECT_THAT(audit.events(), IsEmpty());

    this->recipe.Enable = false;
    this->settle();
    this->settings.set("Auditing/Type", 1);
    this->recipe.Enable = true;
    EXPECT_EQ(this->save(), Status{});
    // Published after the save, so the first record carries no user and the later two do.
    this->plc.template publish<Host::LoginService>("anna");
    std::filesystem::remove(this->file(TypeParam::FILE_NAME));
    EXPECT_EQ(this->load(), krRECIPE_ERR_LOAD_DATA);

    auto const record = [](char const* user, char const* message, char const* action) {
        return Host::AuditRecord{{"desc", "Recipe"}, {"op", user},    {"map", "Oven"},
                                 {"msg", message},   {"act", action}, {"file", TypeParam::FILE_NAME},
                                 {"dev", "Recipes"}};
    };
    // A save leaves one record, a load one at its start and one at its end, even when it fails as
    // here for want of the file.
    EXPECT_THAT(audit.events(), ElementsAre(record("", "Save", "2"), record("anna", "StartLoad", "0"),
                                            record("anna", "EndLoad", "1")));
}

TYPED_TEST(RecipeStorage, AnIdleCycleAllocatesNothing)
{
    // Texts too long for the small buffer within a std::string turn a copy made in a cycle into an
    // allocation that counts. Header, category, automatic save and a synchronised parameter are
    // all set up, so their idle work is measured too.
    this->recipe.Header =
        &this->template keep<KrRecipeHeaderType>({"A name too long to lie in place", "", "", 0});
    this->recipe.Category = this->text("a category too long to lie in place");
    this->settings.set("AutoSave/Type", 1).set("AutoSave/StartImmediately", false);
    this->template variable<bool>("gFan");
    this->template parameter<KrRecipeRegParSyncInstance>("gFan");
    this->settle();
    ASSERT_TRUE(this->recipe.Active);

    // Counted only once the block is active, as starting up may allocate.
    auto const before = this->module.heap().allocations;
    this->plc.runFor(2s);
    EXPECT_EQ(this->module.heap().allocations, before);
}

} // namespace
} // namespace kora::Test
