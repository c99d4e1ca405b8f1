/*
 * Checks how services and child nodes are added to the registry, announced, found, enumerated and
 * removed. Traced services and callbacks write to one trace, where a bare name is an announcement
 * and a prefix tells of withdrawal, unregistration or deletion. The tests take the trace after
 * each step and compare its exact order. The watcher is registered for the whole controller and
 * hears of withdrawals; the listener is registered at a node or handed to an enumeration.
 */
#include "tests/Support/PlcTest.h"

#include <future>

namespace kora::Test {
namespace {

using namespace testing;
using Trace = std::vector<std::string>;
using Search = IRegistry::Search;

struct TracedService : ServiceBase<IService> {
    TracedService(std::string const& name, Trace& traced) : ServiceBase(name), trace(traced) {}
    ~TracedService() override { note("deleted "); }

    void onUnregistration(IRegistry* node) override
    {
        note("unregistered ");
        ServiceBase::onUnregistration(node);
    }

    void note(std::string const& what) { trace.push_back(what + getInstanceName()); }

    Trace& trace;
};

struct Callback : IServiceRef {
    using Action = std::function<void(VN::IAbstractService&)>;

    explicit Callback(Action given) : action(std::move(given)) {}
    void onService(VN::IAbstractService* service) override { action(*service); }
    // Keeps a bare pointer without holding the service, so it is good for comparing and not for
    // use after a withdrawal.
    void assign(VN::IAbstractService* service) override { assigned = service; }

    Action action;
    VN::IAbstractService* assigned = nullptr;
};

class Registry : public testing::Test {
protected:
    Registry() { plc.com().addServiceCallback(&watcher); }

    IService* add(IRegistry& target, std::string const& name)
    {
        IService* service = new TracedService(name, trace);
        EXPECT_EQ(target.add(Pelon::Pointer(service), nullptr), Status{});
        return service;
    }

    IRegistry& addChild(IRegistry& parent, char const* name)
    {
        // The local pointer ends on return, so the reference handed out relies on the parent to
        // keep the child.
        auto const child = plc.service<IRegistryFactory>().create(name, true);
        EXPECT_EQ(parent.add(child, nullptr), Status{});
        return *child;
    }

    Callback noting(std::string const& what)
    {
        return Callback([what](VN::IAbstractService& service) {
            // The controller's own services are announced too; the cast keeps them out of the
            // trace.
            if (auto* traced = dynamic_cast<TracedService*>(&service))
                traced->note(what);
        });
    }

    Trace taken() { return std::exchange(trace, {}); }

    // The trace and the callbacks are declared before plc and so destroyed after it: services that
    // die with the controller still write to the trace.
    Trace trace;
    Callback watcher = noting("withdrawn ");
    Callback listener = noting("");
    Host::Plc plc;
    IRegistry& node = plc.node("Oven");
};

TEST_F(Registry, CallbackHearsOfItsNodeItsAncestorsAndTheRoot)
{
    IRegistry& child = addChild(node, "child");
    IRegistry& sibling = addChild(node, "sibling");
    add(child, "own");
    add(node, "above");
    add(sibling, "beside");
    plc.publish<TracedService>("root", trace);

    child.registerCallback(&listener);
    // Registering announces what is already there, from the node itself up to the root. The
    // sibling's service is not on that path.
    EXPECT_THAT(taken(), ElementsAre("own", "above", "root"));
    add(*node.getParent(), "top");
    // Neither a sibling's service nor one below the node is heard, so both are missing from the
    // trace that follows.
    add(sibling, "beside2");
    add(addChild(child, "grandchild"), "below");
    plc.publish<TracedService>("root2", trace);
    EXPECT_THAT(taken(), ElementsAre("top", "root2"));

    child.unregisterCallback(&listener);
    add(child, "unheard");
    EXPECT_THAT(taken(), IsEmpty());

    EXPECT_TRUE(child.findService("root", Search::Upward));
    EXPECT_TRUE(child.findService("top", Search::Upward));
    EXPECT_FALSE(child.findService("above", Search::ThisNode));
    EXPECT_FALSE(child.findService("beside", Search::Upward));
}

TEST_F(Registry, DisableWaitsAtAHeldServiceAndKeepsChildrenAndCallbacks)
{
    add(node, "first");
    // This extra reference is what stops the first disable.
    Pelon::Pointer held = add(node, "held");
    add(node, "last");
    add(addChild(node, "child"), "below");
    node.registerCallback(&listener);
    taken();

    EXPECT_NE(node.disable(), Status{});
    // Services go in reverse order of addition. The held one is withdrawn and unregistered but not
    // deleted, and "first" is not reached.
    EXPECT_THAT(taken(), ElementsAre("withdrawn last", "unregistered last", "deleted last", "withdrawn held",
                                     "unregistered held"));
    EXPECT_FALSE(node.findService("held", Search::ThisNode));
    EXPECT_TRUE(node.findService("first", Search::ThisNode));
    // Lives on the stack, which works only because the half disabled node refuses it and keeps no
    // pointer to it.
    TracedService intruder("intruder", trace);
    EXPECT_TRUE(node.add(Pelon::Pointer<IService>(&intruder), nullptr).isNegative());

    held.reset();
    EXPECT_EQ(node.disable(), Status{});
    // The second call resumes at the held service: it is withdrawn again but not unregistered a
    // second time.
    EXPECT_THAT(taken(), ElementsAre("withdrawn held", "deleted held", "withdrawn first",
                                     "unregistered first", "deleted first"));

    EXPECT_TRUE(node.getChild("child")->findService("below", Search::ThisNode));
    // The listener was never registered anew, so hearing of this service shows that disable left
    // the callbacks in place.
    add(node, "again");
    EXPECT_THAT(taken(), ElementsAre("again"));
}

TEST_F(Registry, AServiceThatACallbackWithdrawsIsAnnouncedNoFurther)
{
    Callback remover([&](VN::IAbstractService& service) {
        if (auto* traced = dynamic_cast<TracedService*>(&service))
            node.removeService(*traced);
    });
    node.registerCallback(&remover);
    // Registered after the remover, so it is next in line when the service has already gone; a
    // bare "brief" in the trace would mean it was still told.
    node.registerCallback(&listener);

    add(node, "brief")->remove();

    EXPECT_THAT(taken(), ElementsAre("withdrawn brief", "unregistered brief", "deleted brief"));
    // The remover is local while plc lives on in the fixture, so it must be taken out before the
    // test returns.
    node.unregisterCallback(&remover);
}

TEST_F(Registry, EnumerationKeepsTheOrderOfAdditionAndLinksApartUnlessGrouped)
{
    plc.link("Left", "Line");
    plc.link("Right", "Line");
    add(node, "oven");
    // The names are not in alphabetical order, so that sorting would show, and "gone" is removed
    // from the middle to see that the others keep their places.
    for (char const* name : {"z", "gone", "a"})
        add(addChild(plc.node("Left"), name), name);
    add(plc.node("Right"), "right");
    plc.node("Left").removeChild(plc.node("Left").getChild("gone"));

    plc.node("Right").getParent()->forEachService(IService::id_, listener, IRegistry::Reach::Descendants);
    EXPECT_THAT(taken(), ElementsAre("z", "a", "right"));
    node.getParent()->forEachService(IService::id_, listener, IRegistry::Reach::Descendants);
    // The linked nodes are reached from their own parent above, but not from the parent of the
    // plain node.
    EXPECT_THAT(taken(), ElementsAre("oven"));
    node.getParent()->forEachService(IService::id_, listener, IRegistry::Reach::ThisNode);
    // The service "oven" lies within reach, but does not answer to this interface and is passed
    // over.
    node.forEachService(IConfigService::id_, listener, IRegistry::Reach::Descendants);
    EXPECT_THAT(taken(), IsEmpty());
}

TEST_F(Registry, AChildHasOnePlaceAndOneName)
{
    IRegistry& child = addChild(node, "child");
    EXPECT_EQ(plc.service<IRegistryFactory>().find("child").get(), &child);
    EXPECT_TRUE(plc.node("Other").add(Pelon::Pointer(&child), nullptr).isNegative());
    // Another node of the same name under the same parent is refused.
    EXPECT_TRUE(node.add(Pelon::Pointer<IRegistry>(&plc.com().makeNode("child")), nullptr).isNegative());
    // The parent of node is the child's grandparent; adding it below the child would close a loop.
    EXPECT_TRUE(child.add(node.getParent(), nullptr).isNegative());
    EXPECT_TRUE(plc.node("Other").removeChild(&child).isNegative());
}

TEST_F(Registry, ASubscriptionFollowsItsName)
{
    Callback reference = noting("cleared ");
    // Without this the watcher's "withdrawn" entries would mix with those of the subscription.
    plc.com().removeServiceCallback(&watcher);
    plc.com().subscribe("clock", SERVICE_VERSION, &reference);
    plc.publish<TracedService>("other", trace);
    EXPECT_EQ(reference.assigned, nullptr);

    plc.publish<TracedService>("clock", trace);
    auto& replacement = plc.publish<TracedService>("clock", trace);
    // Publishing the name again replaces the first service: the subscriber is told before that one
    // is unregistered and deleted, and then holds the new one.
    EXPECT_THAT(taken(), ElementsAre("cleared clock", "unregistered clock", "deleted clock"));
    EXPECT_EQ(reference.assigned, &replacement);

    plc.com().removeServiceCallback(&reference);
    plc.withdraw("clock");
    EXPECT_THAT(taken(), ElementsAre("unregistered clock", "deleted clock"));
}

TEST_F(Registry, NothingThatATaskCallsWaitsForAChangeUnderWay)
{
    // Gives registerCallback something to announce, so that the slow callback runs and the future
    // is valid when get is called.
    add(node, "present");
    std::future<void> task;
    Callback slow([&](VN::IAbstractService& /*service*/) {
        // One task is enough. Assigning a second would also wait for the first, as a future from
        // std::async does when it is replaced.
        if (task.valid())
            return;
        task = std::async(std::launch::async, [&] {
            Callback reference([](VN::IAbstractService& /*service*/) {});
            plc.com().subscribe(IDiagnosticService::NAME, SERVICE_VERSION, &reference);
            plc.com().removeServiceCallback(&reference);
            node.findService("missing", Search::Upward);
            node.getParent()->forEachService(IService::id_, reference, IRegistry::Reach::Descendants);
            node.unregisterCallback(&reference);
        });
        // The callback holds up the registration while the other thread makes its calls. If one of
        // them waited for the registration to end, this would time out and fail instead of hanging
        // for good.
        EXPECT_EQ(task.wait_for(60s), std::future_status::ready);
    });
    node.registerCallback(&slow);
    node.unregisterCallback(&slow);
    task.get();
}

} // namespace
} // namespace kora::Test
