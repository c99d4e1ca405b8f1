/*
 * Tests how a module built on the framework starts, finds its heap, describes itself and logs.
 * Some tests load the KrTest module as a whole. Others call the framework copy linked into this
 * program, whose state is separate from the module's. Faults are set on the simulated system and
 * on KrCom, and the results are read from the log or, when KrCom is missing, from the controller's
 * logbook.
 */
#include "Host/Services/Data/DataService.h"
#include "JxCmp/Library/KrLibrary.h"
#include "JxCmp/Log/Assert.h"
#include "JxCmp/Log/Log.h"
#include "JxCmp/Service/Com.h"
#include "tests/JxCmp/FrameworkTest.h"

namespace kora::Test {
namespace {

using namespace testing;
using Host::Warning;

class Library : public FrameworkTest {
protected:
    // A started library is recognised by the service registered under its name.
    bool isStarted(char const* name) { return bool(plc.com().getService(name, 0x00300001)); }
};

TEST_F(Library, ModuleStartsInItsPhasesAndLogsItsVersion)
{
    // Loading in phase 2 must not start the library. The loop below covers the two phases that do.
    plc.load("KrTest", 2);
    EXPECT_FALSE(isStarted("KrTest"));

    for (std::int32_t const phase : {1, 32768}) {
        // Cleared in each round, so that exactly one version entry per load can be expected.
        plc.logJournal().clear();
        plc.load("KrTest", phase);
        EXPECT_TRUE(isStarted("KrTest"));
        ASSERT_THAT(
            plc.log(),
            ElementsAre(Logged(Status{0x409003E7U},
                               ElementsAre(MatchesRegex("<Version:1.64.1><Compiler:.+><Processor:.+>")))));
        EXPECT_EQ(plc.log()[0].source, "KrTest");
    }
    EXPECT_EQ(KrLibrary::incrementReferenceCount(), -1) << "this program's own library object is another";
}

TEST_F(Library, StartNeedsACompatibleCommunicationModule)
{
    // A library without a name is refused.
    EXPECT_EQ(KrLibrary::init(1, nullptr), Status{0xC09003EFU});
    plc.system().setServiceMode(true);
    // In service mode init reports success but does not take the name, so the default one remains.
    EXPECT_EQ(KrLibrary::init(1, "Lib"), Status{});
    EXPECT_STREQ(KrLibrary::getName(), "kora.Library");
    plc.system().setServiceMode(false);

    plc.com().present = false;
    EXPECT_EQ(KrLibrary::init(1, "Lib"), Status{0xC09003E8U});
    plc.com().present = true;

    // Versions on either side of the accepted one are turned down, and the logbook entry carries
    // the version that was found.
    for (std::uint32_t const version : {0x00041234U, 0x00051000U, 0x00140000U}) {
        plc.com().moduleVersion = version;
        EXPECT_EQ(KrLibrary::init(1, "Lib"), Status{0xC09003E8U});
        EXPECT_EQ(plc.logbook().back(), (Warning{5000, Status{version}, "Lib: KrCom not compatible"}));
    }
    // None of the failed attempts may leave a registered service behind.
    EXPECT_FALSE(isStarted("Lib"));

    plc.com().moduleVersion = 0x01040ABC;
    EXPECT_EQ(KrLibrary::init(1, "Lib"), Status{});
    EXPECT_TRUE(isStarted("Lib"));
}

TEST_F(Library, ModuleTakesItsHeapFromEitherAllocatorOrSaysWhyNot)
{
    // With all memory refused the load fails, and the reason goes to the logbook.
    plc.system().refusesMemory = true;
    EXPECT_THROW(plc.load("KrTest"), std::runtime_error);
    EXPECT_THAT(plc.logbook(), ElementsAre(Field(&Warning::text, HasSubstr("No memory"))));

    plc.system().refusesMemory = false;
    // Without the page allocator the module must get its heap from the other one, which the live
    // bytes confirm.
    plc.system().offersPageAllocator = false;
    EXPECT_GT(plc.load("KrTest").heap().liveBytes, 0);
}

TEST_F(Library, ServiceDumpsItsInformation)
{
    plc.load("KrTest");
    auto const document = plc.service<Host::DataService>().newDocument();
    getGlobalService<IService>("KrTest")->dumpInfo(*document->cursor(nullptr));
    // The document is saved to a named device, whose directory on the host is where the file is
    // read back from.
    Host::Device const& device = plc.device("Dumps");
    document->saveFile("dump.xml", "Dumps");

    // The query joins name, reference count, version and number of properties into one line, so a
    // single comparison covers all four.
    EXPECT_EQ(toolOutput({"xmllint", "--xpath",
                          "concat(//BaseInfo/@Name, ' ', //BaseInfo/@RefCnt, ' ', "
                          "//BaseInfo/LibraryInfo/@Version, ' ', count(//Properties/Property))",
                          device.directory() / "dump.xml"}),
              "KrTest 1 1.64.1 2\n");
}

TEST_F(Library, TableOfAnUnknownRevisionReadsAsEmptyAndIsLoggedOnce)
{
    Internal::StringArrayData const texts[] = {{0, 0}};
    // The first word is the table's revision, 99 here, which the reader does not know. The words
    // after it must then not be used as offsets or counts.
    std::uint32_t const words[] = {99, 0, 0, 7, 5};
    KrLibraryInfo const info(texts, words);

    EXPECT_STREQ(info.version(), "");
    EXPECT_STREQ(info.property(0).name(), "");
    // Two lookups have been made by now, but only one event is logged.
    ASSERT_THAT(plc.log(), ElementsAre(Logged(Status{0xC09003FBU}, IsEmpty())));
    EXPECT_THAT(plc.log()[0].integers, ElementsAre(100, 99));
}

using Logging = FrameworkTest;

TEST_F(Logging, EventsCarryCauseOriginAndTexts)
{
    constexpr Status FIRST{0xC0920001U};
    constexpr Status SECOND{0x80928006U};
    // The first argument is the cause and the second the status that is logged. The cause
    // 0xC000507C comes out as plain 0x507C.
    Log::event(Status{0xC000507CU}, FIRST, "source").addText("a").send();
    Log::Result result{FIRST, Log::event(Status{0xC0910001U}, FIRST, &plc.node("Oven"))};
    result.event.send();
    // The old status FIRST becomes the cause of the new event, which also keeps the node Oven from
    // the event it replaces.
    result.replaceWith(SECOND).send();
    // The text of 300 characters is cut to 255.
    Log::warning(nullptr, "source", SECOND, "%s", std::string(300, 'x').c_str());

    ASSERT_THAT(plc.log(),
                ElementsAre(Logged(FIRST, ElementsAre("a"), Status{0x507C}),
                            Logged(FIRST, IsEmpty(), Status{0xC0910001U}), Logged(SECOND, IsEmpty(), FIRST),
                            Logged(SECOND, ElementsAre(SizeIs(255)))));
    EXPECT_EQ(plc.log()[2].node, "Oven");
    EXPECT_EQ(plc.log()[2].causeEvent, FIRST);
    EXPECT_STREQ(SECOND.facilityByName(), "KORA_INFRASTRUCTURE");
}

TEST_F(Logging, FollowsTheDiagnosticServiceAsItGoesAndComes)
{
    Log::debug("a", "first");
    // Messages logged while the service is away are dropped, not stored for later.
    plc.withdraw("kora.Com.Diag");
    Log::debug("a", "lost");
    // The new service writes to the same journal, so entries from before and after appear in one
    // log.
    plc.publish<Host::DiagnosticService>(plc.logJournal());
    Log::debug(nullptr, "second");
    EXPECT_THAT(plc.log(), ElementsAre(Logged(Status{0x409003E7U}, ElementsAre("first")),
                                       Logged(Status{0x409003E7U}, ElementsAre("second"))));
}

TEST_F(Logging, FallsBackToTheLogbook)
{
    plc.com().present = false;
    // The first message that cannot be delivered leaves one notice in the logbook, and the second
    // adds nothing.
    Log::debug("a", "lost");
    Log::debug("a", "lost again");
    // Assertions go to the logbook even then, with the number 12 both in the entry's own field and
    // in its text.
    Assert::log("x", "f", 12);
    EXPECT_THAT(
        plc.logbook(),
        ElementsAre(Warning{50000, 0, "Log: KrCom unavailable. All subsequent logging will be skipped."},
                    Warning{9109, 12, "f:12:x"}));
    // Restored before the fixture's destructor shuts KrCom down.
    plc.com().present = true;
}

} // namespace
} // namespace kora::Test
