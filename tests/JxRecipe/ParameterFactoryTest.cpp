/// What the parameter services offer beyond the use that the blocks make of them.

#include "JxRecipe/Registration/StdParameterFactory.h"
#include "tests/Support/PlcTest.h"

namespace kora::KrRecipe {
namespace {

// The fixture is itself the listener that the services are created with and the query that
// collects parameter names.
struct ParameterFactory : Test::PlcTest, IParameterChangeListener, IParameterQuery {
    ParameterFactory() { factory.subscribeToPvNames(); }
    // Runs before the members are destroyed, so `factory` and `names` still exist while the node
    // shuts down.
    ~ParameterFactory() override { node.disable(); }

    void notifyUpdate() override {}
    bool notifySave() override { return false; }
    void nextParameter(IParameter& parameter) override { names.emplace_back(parameter.name()); }

    // The search stays in this node, so a provider elsewhere cannot answer for it.
    bool hasProvider() { return !!node.findService(IParameterProvider::NAME, IRegistry::Search::ThisNode); }

    IRegistry& node = plc.node("Oven");
    StdParameterFactory factory;
    std::vector<std::string> names;
};

TEST_F(ParameterFactory, RegistersAPvByItsAddress)
{
    auto& zones = variable<float[2]>("gZones");
    // The second element, four bytes into the array, so the name must be found with its index.
    auto const address = reinterpret_cast<std::uintptr_t>(&zones[1]);
    IParameterService* const service = factory.createService(node, *this, nullptr);
    ASSERT_TRUE(service);
    EXPECT_EQ(service->registerPVAddress(address, nullptr), Status{});
    // One byte further lies inside the element but is not its start, and is refused. The query
    // below shows that neither refused address left a name.
    EXPECT_EQ(service->registerPVAddress(address + 1, nullptr), Status{0xC0902774U});
    EXPECT_EQ(service->registerPVAddress(0, nullptr), Status{0xC09003EDU});

    forEachService<IParameterProvider>(node, [&](IParameterProvider& provider) { provider.query(*this); });
    EXPECT_THAT(names, testing::ElementsAre("gZones[1]"));
}

TEST_F(ParameterFactory, LeavesNothingInTheNodeWhenItFails)
{
    // The name of the service is already taken, so creation fails; a provider must not stay
    // behind.
    addService(node, std::make_unique<ServiceBase<IService>>(IParameterService::NAME), nullptr);
    EXPECT_FALSE(factory.createService(node, *this, nullptr));
    EXPECT_FALSE(hasProvider());

    node.disable();
    // Now the cause is another one, the lack of the service for PV names, with the same demand on
    // the node.
    plc.withdraw(IPVNameService::NAME);
    EXPECT_FALSE(factory.createService(node, *this, nullptr));
    EXPECT_FALSE(hasProvider());
}

} // namespace
} // namespace kora::KrRecipe
