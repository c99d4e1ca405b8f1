/*
 * Loads the probe module into a controller and checks its life cycle, its heap figures and the
 * defaults for its configuration. Nothing may remain of a controller once it is destroyed, as the
 * next one in the same process has to start afresh.
 */
#include "tests/Support/PlcTest.h"

namespace kora::Test {
namespace {

using namespace Host;
using namespace testing;

TEST(Module, LosesItsServicesBeforeItsDestructorEntryInOneControllerAfterAnother)
{
    for (int round = 0; round < 2; ++round) {
        internal::CaptureStderr();
        {
            Plc plc;
            EXPECT_THROW(Plc{}, std::logic_error);
            plc.load("HostProbe");
            EXPECT_THAT(plc.logbook(), ElementsAre(Warning{1, Runtime::PHASE_BOOT, "constructed"}));
        }
        EXPECT_EQ(internal::GetCapturedStderr(), "service deleted;destructed;");
        EXPECT_EQ(KrComHandle(), 0U);
    }
}

TEST(Module, OneThatIsMissingOrCannotStartIsReported)
{
    Plc plc;
    EXPECT_THROW(plc.load("NoSuchModule"), std::runtime_error);
    // The module's constructor now gets an error for its memory and returns it, which load turns
    // into an exception. The cycle afterwards shows that the controller still runs.
    plc.system().refusesMemory = true;
    EXPECT_THROW(plc.load("HostProbe"), std::runtime_error);
    plc.cycle();
}

TEST(Module, HeapIsCounted)
{
    Plc plc;
    Module const& module = plc.load("HostProbe");
    auto* resize = module.find<void*(void*, std::size_t)>("probeResize");

    void* block = resize(resize(nullptr, 100), 5000);
    EXPECT_EQ(module.heap().allocations, 2U);
    // The upper bound proves that the first block is gone: with its 100 bytes still live, the sum
    // would be at least 5100.
    EXPECT_THAT(module.heap().liveBytes, AllOf(Ge(5000), Lt(5100)));
    resize(block, 0);
    EXPECT_EQ(module.heap().liveBytes, 0);
}

TEST(Module, DefaultsFillWhatTheProgramHasNotSet)
{
    Plc plc;
    plc.load("HostProbe");
    // Set before the configuration is created, so the default for Enabled must not overwrite it;
    // the other two values come from the defaults.
    plc.config("Oven", "Main").set("Enabled", false);
    auto& service = plc.service<IConfigService>();
    service.createConfiguration("Oven", "probe");
    service.createConfiguration("Mixer", "other");

    EXPECT_THAT(plc.settings().read({"Oven", "Main"}),
                Optional(ElementsAre(Pair("Enabled", VariantWith<bool>(false)),
                                     Pair("Format/Digits", VariantWith<std::int64_t>(-2)),
                                     Pair("Format/Mark", VariantWith<std::string>("# = /")))));
    EXPECT_FALSE(plc.settings().read({"Mixer", "Main"}));
}

TEST(Module, AMistypedDefaultIsNotPassedOver)
{
    TemporaryDirectory const directory;
    // In turn: a letter after a number, an open quote, no value, a path of two parts, one of a
    // single part, and no equals sign.
    for (char const* line : {"a/b/c = 1x", "a/b/c = \"open", "a/b/c =", "a/b = 1", "a = 1", "a/b/c"}) {
        writeFile(directory.path() / "defaults", line);
        EXPECT_THROW(readDefaults(directory.path() / "defaults"), std::runtime_error) << line;
    }
}

} // namespace
} // namespace kora::Test
