/*
 * Drives the configuration block next to a recorder that shares its link, and checks loading,
 * saving, failures and teardown. `command` raises an input, waits for the outcome and lowers the
 * input again; the tests then look at the settings, the status or the log. Some tests refuse or
 * withhold parts of the platform to provoke failures, and others hold a job back to see what the
 * block does meanwhile.
 */
#include "Host/Services/FaceplateService.h"
#include "examples/Declarations/RecorderConfigType.h"
#include "tests/KrData/RecorderTest.h"

#include <cstring>

namespace kora::Test {
namespace {

using namespace testing;

class ConfigurationBlock : public RecorderTest {
protected:
    ConfigurationBlock()
    {
        instance.KrLink = recorder.KrLink;
        instance.Configuration = &settings;
    }

    void enableBoth()
    {
        enableWithCounter();
        instance.Enable = true;
        plc.runUntil([&] { return instance.Active; });
    }

    /// Answers the `StatusID` of the command's end.
    Status command(KrBool& input)
    {
        plc.betweenCycles([&] { input = true; });
        // Either outcome ends the wait, so a failing command returns its status too.
        plc.runUntil([&] { return instance.CommandDone || instance.Error; });
        // The status is read in the same gap between cycles in which the input falls, before the
        // block can react to that.
        Status const status = plc.betweenCycles([&] {
            input = false;
            return instance.StatusID;
        });
        // Lets the block see the input low, so that the next command starts from there.
        plc.cycle();
        return status;
    }

    KrDataRecorderConfigType& settings =
        variable<KrDataRecorderConfigType>("::Task:config", Example::recorderConfigType());
    KrDataRecorderConfigInstance& instance = block(KrDataRecorderConfig);
};

TEST_F(ConfigurationBlock, NewConfigurationLoadsAsTheInitialValues)
{
    recorder.KrLink = instance.KrLink = plc.link("Untouched");
    enableBoth();
    // The colons of "::Task:config" become underscores, and one more joins the name to the link.
    EXPECT_EQ(plc.service<Host::FaceplateService>().nameOf(&instance), "Untouched___Task_config");

    EXPECT_EQ(command(instance.Load), Status{});
    static KrDataRecorderConfigType const initial = KR_DATA_RECORDER_CONFIG_INITIAL; // Zeros in the padding.
    // Compares the bytes of the whole structure, so a field that was not loaded shows up without
    // being named here.
    EXPECT_EQ(std::string(reinterpret_cast<char const*>(&settings), sizeof settings),
              std::string(reinterpret_cast<char const*>(&initial), sizeof initial));
}

TEST_F(ConfigurationBlock, RecorderTakesUpSavedValues)
{
    enableBoth();
    // Fills the structure from the present configuration first, so that the save changes just the
    // three values set below.
    command(instance.Load);
    std::strcpy(settings.FileNamePattern, "other.csv");
    std::strcpy(settings.ColumnSeparator, "|");
    settings.SaveInterval = 500;
    EXPECT_EQ(command(instance.Save), Status{});

    record(2);
    EXPECT_THAT(rows("other.csv"), ElementsAre("T|1|", "T|2|"));
    // The interval of 500 has reached the recorder, which warns about it but still records both
    // rows.
    EXPECT_EQ(recorder.StatusID, krDATA_WRN_SAVE_INTERVAL);
}

TEST_F(ConfigurationBlock, FailedCreationShowsUntilEnableFalls)
{
    struct {
        std::function<void()> prepare;
        KrDataErrorEnum status;
    } const cases[] = {
        {[&] { plc.deferred().refuse(); }, krDATA_ERR_ACTIVATION},
        {[&] { instance.Configuration = nullptr; }, krDATA_ERR_CONFIG_NULL},
        {[&] { instance.Configuration = &keep<KrDataRecorderConfigType>(); }, krDATA_ERR_CONFIG_NO_PV},
        {[&] { instance.KrLink = nullptr; }, krDATA_ERR_KRLINK_NULL},
        {[&] { plc.withdraw("kora.Com.PVName"); }, krDATA_ERR_ACTIVATION},
    };
    // The cases build on each other, as nothing is restored in between. The fourth still has the
    // configuration that is no PV, yet reports the missing link, so the link takes precedence; the
    // fifth still lacks the link, yet reports the failed activation. Another order would need
    // other statuses.
    for (auto const& [prepare, status] : cases) {
        prepare();
        instance.Enable = true;
        // A fixed time, since `Active` is not expected to come; the error must still stand at its
        // end.
        plc.runFor(50ms);
        EXPECT_TRUE(instance.Error && !instance.Active);
        EXPECT_EQ(instance.Info.Diag.StatusID.ID, status);
        disable(instance);
        EXPECT_EQ(instance.StatusID, 0);
    }
    EXPECT_THAT(plc.log(), Contains(Logged(Status{0xC09003E9U}, ElementsAre("kora.Com.PVName"))));
}

TEST_F(ConfigurationBlock, FailedCommandsHaveTheirStatus)
{
    instance.Enable = true;
    instance.KrLink = plc.link("NoRecorder");
    EXPECT_EQ(command(instance.Load), Status{krDATA_ERR_CONFIG_LOAD});
    EXPECT_THAT(plc.log(), Contains(Logged(Status{0xC09005F0U}, ElementsAre("NoRecorder"))));
    disable(instance);

    instance.KrLink = recorder.KrLink;
    // One unusable value makes the result a warning, and the other is still loaded.
    config.set("BufferSize", 100).set("DecimalDigits", 70000);
    enableBoth();
    EXPECT_EQ(command(instance.Load), Status{krDATA_WRN_CONFIG_LOAD});
    EXPECT_EQ(settings.BufferSize, 100);

    // The job for the save finds no place. The command after it shows that the block takes a new
    // one after this failure.
    plc.idle().refuse();
    EXPECT_TRUE(command(instance.Save).isError());
    plc.withdraw("kora.Com.PvConfig");
    EXPECT_EQ(command(instance.Save), Status{krDATA_ERR_CONFIG_SAVE});
    EXPECT_THAT(plc.log(), Contains(Logged(Status{0xC09003E9U}, ElementsAre("kora.Com.PvConfig"))));
}

TEST_F(ConfigurationBlock, OneJobAtATimeAndTheTeardownWaitsForIt)
{
    enableBoth();
    // Both commands rise in the same cycle, but only one job may be queued. `runTasks` leaves it
    // pending, and lowering `Save` must neither withdraw it nor add another.
    instance.Save = instance.Load = true;
    plc.runTasks();
    instance.Save = false;
    for (int cycle = 0; cycle < 3; ++cycle)
        plc.runTasks();
    EXPECT_EQ(plc.idle().pending(), 1);

    instance.Enable = false;
    plc.runTasks();
    // The teardown may not be queued while the job is still pending.
    EXPECT_EQ(plc.deferred().pending(), 0);

    // Refusals must only delay the teardown: the block has to ask again until its node is gone.
    plc.deferred().refuse(2);
    plc.runUntil([&] { return !instance.Active; });
    EXPECT_FALSE(plc.node("Oven").getChild("Oven___Task_config"));
}

TEST_F(ConfigurationBlock, NoOutcomeIsLostToAQuickJob)
{
    enable();
    // From here the cycles go on by themselves, so a job can end at any point of a cycle. Inputs
    // are therefore changed in `betweenCycles`.
    plc.start();
    for (int round = 0; round < 10; ++round) {
        plc.betweenCycles([&] { instance.Enable = true; });
        EXPECT_EQ(command(instance.Load), Status{});
        EXPECT_EQ(command(instance.Save), Status{});
        disable(instance);
    }
    plc.stop();
}

} // namespace
} // namespace kora::Test
