/*
 * Loads the KrTest module into the simulated controller and drives its function block through
 * activation, commands, errors and teardown. A test sets the block's inputs, lets cycles run, and
 * reads the outputs, while a script attached to each block decides how its adapter behaves and
 * counts what happened to it. The node tree, the log and the module's heap show side effects that
 * the outputs do not. Teardown takes several cycles, so tests wait for it rather than expect it at
 * once.
 */
#include "Host/Services/FaceplateService.h"
#include "JxCmp/StatusWords.h"
#include "Platform/Model/ServiceBase.h"
#include "tests/JxCmp/Module/KrTest.h"
#include "tests/Support/PlcTest.h"

#include <functional>
#include <list>
#include <string>
#include <vector>

namespace kora::Test {
namespace {

using namespace testing;

constexpr Status SOME_ERROR{0xC0921234U};
// The leading digit tells the two apart: a status starting with C sets the block's Error output,
// one starting with 8 does not.
constexpr Status SOME_WARNING{0x80921235U};
// Component types for the script. An exclusive one occupies the linked node, a shared one leaves
// it free, and a child one gets a node of its own, Oven.Test, below it.
constexpr int EXCLUSIVE = 0;
constexpr int SHARED = 1;
constexpr int CHILD = 2;

class BlockDriver : public PlcTest {
protected:
    // Sets up a block that is linked and enabled but has not run yet. The caller can still change
    // the script before the first cycle.
    KrTestBlockInstance& enabledBlock(int componentType)
    {
        KrTestBlockInstance& added = block(module.find<void(KrTestBlockInstance*)>("KrTestBlock"));
        added.KrLink = plc.link("Oven");
        added.Script = &scripts.emplace_back();
        added.Script->componentType = componentType;
        added.Enable = true;
        return added;
    }

    // Runs cycles until the block is active. If it does not get there, runUntil throws and ends
    // the test.
    KrTestBlockInstance& activeBlock(int componentType = EXCLUSIVE)
    {
        KrTestBlockInstance& added = enabledBlock(componentType);
        plc.runUntil([&] { return added.Active; });
        return added;
    }

    // Waits for the whole teardown, not just for Active to drop. The adapter can outlive the
    // outputs, and enabling again too early would test a different path.
    void disable(KrTestBlockInstance& instance)
    {
        plc.betweenCycles([&] { instance.Enable = false; });
        plc.runUntil([&] { return !instance.Active && !instance.Error && instance.Script->adapters == 0; });
    }

    // Searches this node alone, so a component on a child or parent node does not count.
    static bool isOccupied(IRegistry& node)
    {
        return bool(node.findService("kora.Component.Service", IRegistry::Search::ThisNode));
    }

    Host::Module& module = plc.load("KrTest");
    // A list, because blocks keep pointers to their scripts and adding another must not move the
    // earlier ones.
    std::list<KrTestScript> scripts;
};

class EveryComponent : public BlockDriver, public WithParamInterface<std::tuple<int, bool>> {};

INSTANTIATE_TEST_SUITE_P(SteppedAndThreaded, EveryComponent,
                         Combine(Values(EXCLUSIVE, SHARED, CHILD), Bool()));

TEST_P(EveryComponent, LivesRunsCommandsAndLeavesNothingBehind)
{
    int const type = std::get<0>(GetParam());
    // Taken before the block's first cycle, so memory the module holds from loading is part of the
    // baseline.
    std::int64_t const heapBefore = module.heap().liveBytes;
    KrTestBlockInstance& instance = enabledBlock(type);
    IRegistry& node = plc.node("Oven");
    auto const& faceplates = plc.service<Host::FaceplateService>();
    // From here the cycles run on a thread of their own. Inputs are therefore changed through
    // betweenCycles, which serves the stepped variant as well.
    if (std::get<1>(GetParam()))
        plc.start();

    // Repeating the round shows that nothing left over from one life, such as an occupied node,
    // prevents the next.
    for (int round = 0; round < 3; ++round) {
        plc.betweenCycles([&] { instance.Enable = true; });
        plc.runUntil([&] { return instance.Active; });
        EXPECT_EQ(isOccupied(node), type == EXCLUSIVE);
        EXPECT_EQ(bool(node.getChild("Oven.Test")), type == CHILD);
        // A shared component is listed under its own name although it has no node, so only the
        // exclusive one shows up as Oven.
        EXPECT_EQ(faceplates.nameOf(&instance), type == EXCLUSIVE ? "Oven" : "Oven.Test");

        plc.betweenCycles([&] { instance.Execute = true; });
        plc.runUntil([&] { return instance.CommandBusy; });
        instance.Script->commandEnds = true;
        plc.runUntil([&] { return instance.CommandDone && !instance.CommandBusy; });
        // Execute must fall again, or the next round would have no rising edge to start its
        // command.
        plc.betweenCycles([&] { instance.Execute = false; });

        disable(instance);
        EXPECT_FALSE(isOccupied(node) || node.getChild("Oven.Test") || faceplates.nameOf(&instance));
    }
    // Cycles must have ended before the heap is compared, since a running block could still
    // allocate.
    plc.stop();
    EXPECT_EQ(module.heap().liveBytes, heapBefore);
}

TEST_F(BlockDriver, EachBadLinkHasItsStatus)
{
    // The second word of a link must equal the first one combined with this value by exclusive or.
    // The pair 0 and 0 breaks that rule and has its own status. The other pairs keep it, so they
    // are turned down for what the first word holds.
    constexpr std::uintptr_t HASH = 0xACA8440D;
    // A real object of the wrong kind: its address is valid and its check word matches, yet it is
    // not a node.
    auto const notANode = reinterpret_cast<std::uintptr_t>(static_cast<VN::IAbstractService*>(&plc.com()));
    struct {
        std::optional<KrComIdentType> link;
        Status status;
    } const cases[] = {
        {std::nullopt, Status{0xC0910002U}},      {{{{0, 0}}}, Status{0xC0910005U}},
        {{{{1, 1 ^ HASH}}}, Status{0xC0910003U}}, {{{{2, 2 ^ HASH}}}, Status{0xC0910003U}},
        {{{{0, HASH}}}, Status{0xC0910001U}},     {{{{notANode, notANode ^ HASH}}}, Status{0xC0910001U}},
    };
    KrTestBlockInstance& instance = enabledBlock(EXCLUSIVE);
    for (auto const& [link, status] : cases) {
        // A missing link is a null pointer, which is a different case from a link whose words are
        // zero.
        instance.KrLink = link ? &keep(*link) : nullptr;
        instance.Enable = true;
        plc.runFor(50ms);
        EXPECT_TRUE(instance.Error && !instance.Active);
        EXPECT_EQ(instance.StatusID, status);
        EXPECT_EQ(instance.Info.Diag.StatusID.Severity, krCOM_SEV_ERROR);
        EXPECT_EQ(instance.Info.Diag.StatusID.Code, status.code());
        // The same block serves every case, so it has to be back at rest before the next link is
        // tried.
        disable(instance);
        EXPECT_EQ(instance.Info.Diag.StatusID.ID, 0);
    }
    EXPECT_EQ(plc.com().linkRequests, 2);
    EXPECT_THAT(plc.log(), Contains(Logged(LINK_CORRUPT)).Times(2));
}

TEST_F(BlockDriver, LinkTroubleShowsWhileTheBlockStaysActive)
{
    KrTestBlockInstance& instance = activeBlock();
    // A link to another node, no link at all, and then the right one again. Each shows after a
    // single cycle, and the last clears the status without a new activation.
    for (auto const& [link, status] : {std::pair{plc.link("Mixer"), Status{0xC0910004U}},
                                       {nullptr, Status{0xC0910002U}},
                                       {plc.link("Oven"), Status{}}}) {
        instance.KrLink = link;
        plc.cycle();
        EXPECT_EQ(instance.StatusID, status);
        EXPECT_EQ(instance.Info.Diag.StatusID.ID, status);
        EXPECT_TRUE(instance.Active);
    }
}

TEST_F(BlockDriver, SecondOccupantFailsAndLeavesTheFirstAlone)
{
    activeBlock(EXCLUSIVE);
    activeBlock(CHILD);
    // Both places are taken by now, the node itself and its child Oven.Test, so each newcomer
    // collides with the block of its own type.
    KrTestBlockInstance& exclusive = enabledBlock(EXCLUSIVE);
    KrTestBlockInstance& child = enabledBlock(CHILD);
    plc.runFor(50ms);

    EXPECT_EQ(exclusive.StatusID, Status{0xC0910006U});
    // The child's output shows only a general failure. The reason, with the names of child and
    // parent, is in the log.
    EXPECT_EQ(child.StatusID, Status{0xC0910001U});
    EXPECT_THAT(plc.log(), Contains(Logged(Status{0xC09003F7U}, ElementsAre("Oven.Test", "Oven"))));
    EXPECT_TRUE(isOccupied(plc.node("Oven")) && isOccupied(*plc.node("Oven").getChild("Oven.Test")));
}

/// Makes no node, of any name.
class BarrenFactory final : public ServiceBase<IRegistryFactory> {
public:
    // Registers under the same name as the normal factory, so publishing it puts it in that one's
    // place.
    BarrenFactory() : ServiceBase(NAME) {}

    Pelon::Pointer<IRegistry> find(char const* /*name*/) override { return nullptr; }
    Pelon::Pointer<IRegistry> create(char const* /*name*/, bool /*forComponent*/) override { return nullptr; }
    void giveBack(Pelon::Pointer<IRegistry> const& /*node*/) override {}
};

TEST_F(BlockDriver, MissingServiceOrNodeFailsTheActivationAndIsLoggedByTheLinkNode)
{
    // The faults add up, as none is undone between cases. The factory is therefore withdrawn last,
    // after a case that still needs one to be found.
    struct {
        int type;
        std::function<void()> fault;
        Status logged;
        std::vector<std::string> texts;
    } const cases[] = {
        {EXCLUSIVE, [&] { plc.withdraw("kora.Com.Config"); }, Status{0xC09003E9U}, {"kora.Com.Config"}},
        {CHILD, [&] { plc.publish<BarrenFactory>(); }, Status{0xC09003F1U}, {"Oven.Test"}},
        {CHILD, [&] { plc.withdraw("kora.Com.Factory"); }, Status{0xC09003E9U}, {"kora.Com.Factory"}},
    };
    for (auto const& [type, fault, logged, texts] : cases) {
        SCOPED_TRACE(PrintToString(logged));
        // The fault must be in place before the new block runs its first cycle.
        fault();
        KrTestBlockInstance& instance = enabledBlock(type);
        plc.runFor(50ms);
        EXPECT_EQ(instance.StatusID, Status{0xC0910001U});
        // The output is the same for all cases. Only the log, under the node Oven, tells which
        // service or node was missing.
        EXPECT_THAT(plc.log(), Contains(AllOf(Logged(logged, ElementsAreArray(texts)),
                                              Field(&Host::LogEntry::node, "Oven"))));
        EXPECT_FALSE(isOccupied(plc.node("Oven")));
    }
}

TEST_F(BlockDriver, FailedCreationShowsAtOnceWaitsForItsServicesAndLeavesNoChild)
{
    KrTestBlockInstance& instance = enabledBlock(CHILD);
    instance.Script->createdStatus = SOME_ERROR.word();
    // Keeps a reference to the service beyond the failed creation, which holds up the teardown.
    instance.Script->holdsService = true;
    auto const showsTheFailure = [&] {
        EXPECT_TRUE(instance.Error);
        EXPECT_FALSE(instance.Active);
        EXPECT_EQ(instance.StatusID, SOME_ERROR);
        EXPECT_EQ(instance.Info.Diag.StatusID.ID, SOME_ERROR);
        EXPECT_EQ(instance.Info.Diag.StatusID.Severity, krCOM_SEV_ERROR);
        EXPECT_EQ(instance.Info.Diag.StatusID.Code, SOME_ERROR.code());
    };
    plc.runFor(50ms);
    showsTheFailure();
    EXPECT_EQ(instance.Script->adapters, 1) << "the held service may still call the adapter";

    // Disabling alone does not clear the failure. It stays visible until the adapter is gone, and
    // that waits for the held service.
    instance.Enable = false;
    plc.runFor(50ms);
    showsTheFailure();
    EXPECT_EQ(instance.Script->adapters, 1);

    // Dropping the last obstacle lets the teardown finish, which clears the outputs and removes
    // the child node.
    static_cast<IService*>(instance.Script->heldService)->release();
    plc.runUntil([&] { return !instance.Error; });
    EXPECT_EQ(instance.StatusID, 0);
    EXPECT_EQ(instance.Script->adapters, 0);
    EXPECT_FALSE(plc.node("Oven").getChild("Oven.Test"));
}

TEST_F(BlockDriver, WarningAtCreationShowsOnAnActiveBlock)
{
    KrTestBlockInstance& instance = enabledBlock(EXCLUSIVE);
    instance.Script->createdStatus = SOME_WARNING.word();
    plc.runUntil([&] { return instance.Active; });
    EXPECT_EQ(instance.StatusID, SOME_WARNING);
    EXPECT_FALSE(instance.Error);
}

TEST_F(BlockDriver, AdapterThatIsNotReadyShowsWhyAndCanBeDisabled)
{
    KrTestBlockInstance& instance = enabledBlock(EXCLUSIVE);
    // The adapter exists but holds back activation, so the block shows BUSY instead of an error.
    instance.Script->mayActivate = false;
    plc.runFor(50ms);
    EXPECT_FALSE(instance.Active);
    EXPECT_EQ(instance.StatusID, BUSY);

    disable(instance);
    EXPECT_EQ(instance.Script->shutdowns, 1);
}

TEST_F(BlockDriver, TeardownOutlastsRefusalAdapterAndHeldService)
{
    KrTestBlockInstance& instance = enabledBlock(EXCLUSIVE);
    KrTestScript& script = *instance.Script;
    script.holdsService = true;
    script.mayShutDown = false;
    plc.runUntil([&] { return instance.Active; });

    // The next two deferred requests are turned down, and the teardown has to try again by itself.
    plc.deferred().refuse(2);
    instance.Enable = false;
    // While the adapter refuses to shut down it is asked again, so the count climbs to 3.
    plc.runUntil([&] { return script.shutdowns == 3; });
    // Enabling in the middle of a teardown must not revive the old adapter. The block first
    // finishes, then starts afresh.
    instance.Enable = true;
    script.mayShutDown = true;
    // Ten cycles would leave room for many more calls, but the count goes from 3 to just 4 once
    // the adapter agrees.
    plc.runFor(100ms);
    EXPECT_EQ(script.shutdowns, 4) << "a finished shutdown is not repeated while the node is held";
    EXPECT_EQ(script.adapters, 1);

    script.holdsService = false;
    static_cast<IService*>(script.heldService)->release();
    // Waiting for zero adapters first proves that the old one went before the block became active
    // with a new one.
    plc.runUntil([&] { return script.adapters == 0; });
    plc.runUntil([&] { return instance.Active; });
}

TEST_F(BlockDriver, RefusedFactoryAndGarbledStepAreSurvived)
{
    KrTestBlockInstance& instance = enabledBlock(EXCLUSIVE);
    plc.deferred().refuse();
    plc.runFor(50ms);
    EXPECT_TRUE(instance.Error);
    EXPECT_EQ(instance.StatusID, Status{0xC0910001U});

    // Overwrites the block's stored step with a value it does not expect. One cycle later the
    // error is gone, and as Enable is still set the block can start again.
    instance.Internal[1] = 6;
    plc.cycle();
    EXPECT_FALSE(instance.Error);
    instance.Internal[1] = 3; // Active, but without an adapter.
    plc.runUntil([&] { return instance.Active; });
}

TEST_F(BlockDriver, CommandOutputsFollowInputOutcomeAndErrorReset)
{
    // An empty optional means the command does not end in this cycle. NONE is different: the
    // command ends, with a status of zero.
    constexpr std::optional<Status> GOES_ON;
    constexpr Status NONE;
    // Each row is one cycle on the same block: two inputs, what the script does, then three
    // expected outputs. A row builds on the state the one before it left, so rows cannot be
    // reordered. In the last group ErrorReset is already set when the warning arrives and does not
    // clear it. It has to drop and rise again, and then clears the outputs even though Execute is
    // still set.
    struct {
        bool execute;
        bool errorReset;
        std::optional<Status> ends;
        bool busy;
        bool done;
        Status shown;
    } const cycles[] = {
        // Refused in the very first cycle.
        {true, false, SOME_ERROR, false, false, SOME_ERROR},
        {false, false, GOES_ON, false, false, NONE},
        // Released early, the outcome shows for one call.
        {true, false, GOES_ON, true, false, NONE},
        {false, false, GOES_ON, true, false, NONE},
        {false, false, NONE, false, true, NONE},
        {false, false, GOES_ON, false, false, NONE},
        {true, false, GOES_ON, true, false, NONE},
        {false, false, SOME_ERROR, false, false, SOME_ERROR},
        {false, false, GOES_ON, false, false, NONE},
        // That holds when the next command starts at once.
        {true, false, GOES_ON, true, false, NONE},
        {false, false, SOME_ERROR, false, false, SOME_ERROR},
        {true, false, GOES_ON, true, false, NONE},
        {true, false, NONE, false, true, NONE},
        {false, false, GOES_ON, false, false, NONE},
        // Only a new edge of ErrorReset acknowledges.
        {true, true, GOES_ON, true, false, NONE},
        {true, true, SOME_WARNING, false, true, SOME_WARNING},
        {true, false, GOES_ON, false, true, SOME_WARNING},
        {true, true, GOES_ON, false, false, NONE},
    };
    KrTestBlockInstance& instance = enabledBlock(EXCLUSIVE);
    plc.cycle();
    for (auto const& cycle : cycles) {
        SCOPED_TRACE(&cycle - cycles);
        instance.Execute = cycle.execute;
        instance.ErrorReset = cycle.errorReset;
        instance.Script->commandEnds = cycle.ends.has_value();
        instance.Script->commandStatus = cycle.ends.value_or(NONE).word();
        plc.cycle();
        EXPECT_EQ(instance.CommandBusy, cycle.busy);
        EXPECT_EQ(instance.CommandDone, cycle.done);
        EXPECT_EQ(instance.StatusID, cycle.shown);
        // Error follows the severity of the status, so a command that ends with a warning shows
        // Done and a StatusID without Error.
        EXPECT_EQ(instance.Error, cycle.shown.isError());
    }
}

} // namespace
} // namespace kora::Test
