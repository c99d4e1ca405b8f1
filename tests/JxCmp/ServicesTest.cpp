/*
 * Checks that alarms reach the alarm system that is present, and that a configuration section
 * opens only if nothing on the way to it is missing. The tests add and withdraw services midway,
 * so their steps depend on the order.
 */
#include "JxCmp/Alarm/AlarmSystemAdapter.h"
#include "JxCmp/Config/ConfigAccess.h"
#include "tests/JxCmp/FrameworkTest.h"

namespace kora::Test {
namespace {

using namespace testing;

class Alarms : public FrameworkTest {
protected:
    // Declared before the alarms built on it, so it is destroyed after them.
    AlarmSystemAdapter adapter;
    Alarm hot{adapter, 0, "Hot"};
    Alarm cold{adapter, 1, "Cold"};
};

TEST_F(Alarms, GoToTheExtendedSystemUntilABasicOneArrives)
{
    hot.set();
    EXPECT_EQ(adapter.attachTo(nullptr), Status{0xC09003EFU});
    EXPECT_EQ(adapter.attachTo(&plc.node("Oven")), Status{});
    EXPECT_EQ(adapter.attachTo(&plc.node("Oven")), Status{-1});

    cold.setDiscrete();
    hot.create()
        .attach(AlarmInfo<char const*>{"Zone", "top"})
        .attach(AlarmInfo<std::int32_t>{"By", -3})
        .set();
    EXPECT_THAT(plc.alarmJournal().entries().back().details,
                ElementsAre(Pair("By", "-3"), Pair("Zone", "top")));

    plc.addBasicAlarmSystem();
    plc.publish<Host::ExtendedAlarmSystem>(plc.com(), plc.alarmJournal());
    cold.setDiscrete();
    hot.create().attach(AlarmInfo<char const*>{"Zone", "top"}).set();
    EXPECT_THAT(plc.alarmJournal().entries().back().details, ElementsAre(Pair("Text", "top")));

    plc.withdraw(Host::BasicAlarmSystem::NAME);
    hot.reset();
    // The `set` before the attachment left no entry. The extended system lists alarms by name, the
    // basic one by number: `cold` is 1 and `hot` is 0. `setDiscrete` resets at once, while
    // `hot.reset()` after the withdrawal adds nothing to the resets.
    EXPECT_THAT(plc.alarms(), ElementsAre("Cold", "Hot", "1", "0"));
    EXPECT_THAT(plc.alarmResets(), ElementsAre("Cold", "1"));
}

using Configuration = FrameworkTest;

TEST_F(Configuration, SectionIsAccessedOnlyWhenEveryStepSucceeds)
{
    EXPECT_EQ(ConfigReader("Unknown", "Section").accessor(), nullptr);
    EXPECT_EQ(ConfigWriter("Made", "Section", "type").save(), Status{});

    plc.config("Oven", "Section").set("Group/Key", 7);
    ConfigReader reader("Oven", "Section");
    IConfigReader* const section = reader.accessor();
    ASSERT_NE(section, nullptr);
    // A reader that already has its section answers zero and keeps it, though another name is
    // asked for.
    EXPECT_EQ(reader.accessSection("Other"), Status{});
    EXPECT_EQ(reader.accessor(), section);
    EXPECT_FALSE(ConfigGroup(*section, "Missing").exists());
    // Opening the group moves the section into it, so `Key` on the next line means `Group/Key`.
    ConfigGroup const group(*section, "Group");
    EXPECT_EQ(section->property("Key").intValue(0), 7);

    EXPECT_EQ(ConfigReader("Oven").accessSection("Missing"), Status{0xC09003EBU});
    plc.withdraw("kora.Com.Config");
    EXPECT_EQ(ConfigReader("Oven", "Section").status(), Status{0xC09003E9U});
}

} // namespace
} // namespace kora::Test
