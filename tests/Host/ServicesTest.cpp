/*
 * Exercises the simulated controller's configuration, diagnostic and alarm services through the
 * interfaces a module would use. Each test sets up state through the fixture, calls the service,
 * and then compares what readers, callbacks, the log or the alarm list show. Several tests
 * withdraw a service midway to check what outlives it.
 */
#include "tests/Support/PlcTest.h"

namespace kora::Test {
namespace {

using namespace Host;
using namespace testing;

using Services = PlcTest;

TEST_F(Services, AConfigReaderWalksTheGroupsOfASnapshot)
{
    auto section = plc.config("Oven", "Main");
    section.set("Row/[0]/Text", "first").set("Row/[1]/Rule", true).set("Rows", -1);
    auto& service = plc.service<IConfigService>();
    IConfigReader& reader = *service.accessSectionForReading("Oven", "Main", 0);
    // The reader was opened while Rows was -1, so it must go on showing that value.
    section.set("Rows", 7);

    EXPECT_EQ(reader.property("Rows").intValue(0), -1);
    EXPECT_STREQ(reader.property("Rows").textValue("other kind"), "other kind");
    // A failed enterGroup still moves the reader, here to a place without properties, so it needs
    // its own leaveGroup. The name is a mere prefix of Row and Rows, which must not count as a
    // match.
    EXPECT_NE(reader.enterGroup("Ro"), Status{});
    EXPECT_FALSE(reader.property("Rows").exists());
    reader.leaveGroup();
    EXPECT_EQ(reader.enterGroup("Row"), Status{});
    EXPECT_EQ(reader.enterGroup("[0]"), Status{});
    EXPECT_STREQ(reader.property("Text").textValue(""), "first");
    reader.leaveGroup();
    reader.leaveGroup();

    struct Outline : IConfigVisitor {
        // The text is not empty after an append, so each callback returns true and the visit goes
        // on.
        bool enterGroup(char const* name) override { return !text.append(name).append("(").empty(); }
        bool leaveGroup() override { return !text.append(")").empty(); }
        bool property(IConfigProperty& /*property*/) override { return !text.append("*").empty(); }
        std::string text;
    } outline;
    reader.visit(outline);
    // Groups print as a name with brackets and properties as a star: Row holds [0] and [1] with
    // one property each, and Rows follows at the top level.
    EXPECT_EQ(outline.text, "Row([0](*)[1](*))*");
    service.releaseSection(&reader);

    EXPECT_TRUE(service.createSection("Unknown", "Main").isNegative());
    EXPECT_EQ(service.accessSectionForReading("Oven", "Unknown", 0), nullptr);
}

TEST_F(Services, AConfigCallbackHearsItsSectionAtOnceAndAtEachRelease)
{
    struct Listener : IConfigCallback {
        void onData(char const* /*configuration*/, char const* /*section*/, IConfigReader& reader) override
        {
            heard.push_back(reader.property("Size").intValue(0));
        }
        std::vector<int> heard;
    } listener;
    auto& service = plc.service<IConfigService>();
    plc.config("Oven", "Main").set("Size", 1);
    service.addConfigCallback("Oven", "Main", &listener);
    plc.config("Oven", "Other").set("Size", 9);

    IConfigAccessor* accessor = service.accessSectionForWriting("Oven", "Main", 0);
    // Writing into the accessor alone must not reach the listener. It hears the 2 when the
    // accessor is released.
    static_cast<SectionWriter*>(accessor)->written["Size"] = std::int64_t{2};
    EXPECT_THAT(listener.heard, ElementsAre(1));
    service.releaseSection(accessor);

    // With the service withdrawn, the change to 3 is no longer heard. The 9 is missing as well,
    // because it went to another section.
    plc.withdraw(IConfigService::NAME);
    plc.config("Oven", "Main").set("Size", 3);
    EXPECT_THAT(listener.heard, ElementsAre(1, 2));
}

TEST_F(Services, TheLogKeepsTheLatestEventsThatWereSent)
{
    auto& service = plc.service<IDiagnosticService>();
    // One event more than the journal can hold pushes out the first, so the oldest entry left
    // carries the number 2.
    constexpr std::int32_t COUNT = Journal<LogEntry>::CAPACITY + 1;
    for (std::int32_t number = 1; number <= COUNT; ++number) {
        auto const event = service.createEvent(BUSY, &plc.node("Oven"), nullptr);
        event->setCause(ARGUMENT_MISSING.word());
        event->addText("text");
        event->addInteger(number);
        service.sendEvent(event);
    }
    // Creating an event does not log it, so the newest entry must still be the last one sent.
    service.createEvent(ARGUMENT_MISSING, nullptr, "never sent");

    auto const log = plc.log();
    EXPECT_EQ(PrintToString(log.front()), "0x4000FFFF at Oven caused by 0xC09003EF \"text\" 2");
    EXPECT_THAT(log.back(), Logged(BUSY, ElementsAre("text"), ARGUMENT_MISSING));
}

TEST_F(Services, AnAlarmSystemOutlastsAHolderOfItsService)
{
    // This pointer keeps the alarm system usable after the service has been withdrawn under its
    // name.
    Pelon::Pointer const alarms = plc.service<IAlarmXFactory>().createAlarmXService(&plc.node("Oven"));
    plc.withdraw(ExtendedAlarmSystem::NAME);

    IAlarmInstance* ended = nullptr;
    alarms->setResetAlarm("Hot", &ended);
    ended->commit();
    ended->release();
    EXPECT_THAT(plc.alarms(), ElementsAre("Hot"));
    EXPECT_THAT(plc.alarmResets(), ElementsAre("Hot"));
}

} // namespace
} // namespace kora::Test
