/*
 * Registers one structured variable and one task-local variable with the simulated controller,
 * then looks them up by name, by element iteration and by address. The fixture describes the
 * layout of Oven and Zone to the variable registry, and the tests compare every answer with the
 * real C++ addresses and sizes. The element functions are fetched by name at run time, as they may
 * be absent.
 */
#include "Platform/Runtime/PvElements.h"
#include "Platform/Services/IPVNameService.h"
#include "tests/Support/PlcTest.h"

namespace kora::Test {
namespace {

using namespace Host;
using namespace Runtime;
using namespace testing;

enum class Mode : std::int32_t {
};

// The layout macro makes a Zone 12 bytes, 4 for soak and 8 for limit without padding. The expected
// 24 bytes for the array of two zones depend on it.
KR_BEGIN_DATA
struct Zone {
    std::int32_t soak;
    double limit;
};
KR_END_LAYOUT

struct Oven {
    char name[21];
    char16_t title[4];
    Mode mode[2];
    Zone zone[2];
    std::int16_t grid[2][2];
    float only[1];
    Zone* spare;
};

class Pvs : public PlcTest {
protected:
    // Looks the function up by name on each call. The pointer starts as null and stays so when
    // nothing is found, which lets a test check that a function is not offered.
    template <class Function>
    static Function found(char const* name)
    {
        void* function = nullptr;
        SystemGotSearch(name, &function, nullptr);
        return reinterpret_cast<Function>(function);
    }

    using Elements = std::vector<std::pair<std::string, void const*>>;

    // Collects the relative name and address of each element below a variable, in the order the
    // iteration yields them.
    static Elements iterate(char const* name)
    {
        // The lambda captures nothing, so it can be passed as a plain function pointer. The result
        // list travels through the context pointer instead.
        auto const collect = [](PVELEM* element, void* context) {
            char relative[64];
            found<Pvei::GetName>("pveiGetName")(element, relative, sizeof relative);
            std::uintptr_t address = found<Pvei::GetAddr>("pveiGetAddr")(element);
            // An element behind a reference has no fixed address. It is worked out from the
            // reference's current target plus an offset, and a null base is reported as address 0.
            if (found<Pvei::IsReferenceTo>("pveiIsReferenceTo")(element)) {
                std::uint32_t offset = 0;
                auto* base = found<Pvei::GetBaseAddrAndOffset>("pveiGetBaseAddrAndOffset")(element, &offset);
                address = base ? *base + offset : 0;
            }
            static_cast<Elements*>(context)->emplace_back(relative, reinterpret_cast<void const*>(address));
            // Returning true asks for the next element.
            return true;
        };
        Elements elements;
        EXPECT_TRUE(found<Pvei::IterateElements>("pveiIterateElements")(name, collect, &elements));
        return elements;
    }

    // Must be declared before ovenType, which uses it while the members are initialised in order.
    // soak is given its type explicitly, because a plain 32-bit integer does not say that it holds
    // a time.
    TypeRef const zoneType = structure<Zone>({{"soak", &Zone::soak, PvType::Time}, {"limit", &Zone::limit}});
    TypeRef const ovenType = structure<Oven>({
        {"name", &Oven::name},
        {"title", &Oven::title},
        {"mode", &Oven::mode},
        {"zone", &Oven::zone, zoneType},
        {"grid", &Oven::grid},
        {"only", &Oven::only},
        {"spare", &Oven::spare, zoneType},
    });
    Oven& oven = variable<Oven>("gOven", ovenType);
    std::uint64_t& local = variable<std::uint64_t>("::Task:count");
};

TEST_F(Pvs, ResolveByFullName)
{
    struct Case {
        char const* name;
        void const* address;
        PvType type;
        std::uint32_t length;
        std::uint32_t dimension;
    };
    // For a structure the dimension is its number of members, 7 for Oven. For an array it is the
    // number of elements at that level, so grid[1] has 2 elements in 4 bytes. A string counts as
    // one value, and its length is in bytes: 4 characters of char16_t give 8.
    for (Case const& expected : std::initializer_list<Case>{
             {"::gOven", &oven, PvType::Other, sizeof oven, 7},
             {"gOven.name", oven.name, PvType::String, 21, 1},
             {"gOven.title", oven.title, PvType::Wstring, 8, 1},
             {"gOven.mode", oven.mode, PvType::Other, 8, 2},
             {"gOven.zone", oven.zone, PvType::ArrayOfStruct, 24, 2},
             {"gOven.zone[1].soak", &oven.zone[1], PvType::Time, 4, 1},
             {"::gOven.zone[1].limit", &oven.zone[1].limit, PvType::Lreal, 8, 1},
             {"gOven.grid[1]", oven.grid[1], PvType::Int, 4, 2},
             {"gOven.grid[1][1]", &oven.grid[1][1], PvType::Int, 2, 1},
             {"::Task:count", &local, PvType::Ulint, 8, 1},
         }) {
        SCOPED_TRACE(expected.name);
        // Starts from zeros, so that outputs a call leaves unset do not pass for the expected
        // ones.
        Case actual{};
        std::uintptr_t address = 0;
        ASSERT_EQ(PV_xgetadr(expected.name, &address, &actual.length), DONE);
        ASSERT_EQ(PV_ninfo(expected.name, &actual.type, &actual.length, &actual.dimension), DONE);
        EXPECT_EQ(reinterpret_cast<void const*>(address), expected.address);
        EXPECT_EQ(std::tie(actual.type, actual.length, actual.dimension),
                  std::tie(expected.type, expected.length, expected.dimension));
    }

    char member[PV_ITEM_NAME_SIZE];
    EXPECT_EQ(PV_item("gOven.zone[0]", 1, member), DONE);
    EXPECT_STREQ(member, "limit");
    // A Zone has members 0 and 1, so index 2 is the first one past the end.
    EXPECT_EQ(PV_item("gOven.zone[0]", 2, member), PV_NOT_FOUND);
    EXPECT_EQ(PV_item("gOven.mode", 0, member), PV_IS_ENUMERATION);
    EXPECT_EQ(PV_item("gOven.mode[1]", 0, member), PV_IS_ENUMERATION);
}

TEST_F(Pvs, HostileNamesFindNothing)
{
    std::uintptr_t address = 0;
    std::uint32_t length = 0;
    // These names cover empty parts, wrong case, a missing scope, indexes on things that are not
    // arrays, and broken brackets. The index 4294967296 is 2 to the power of 32 and would turn
    // into a valid 0 if it were cut to 32 bits.
    for (char const* name : {"",
                             "::",
                             ".",
                             "[",
                             "goven",
                             "count",
                             "Task:count",
                             "gOven.",
                             "gOven..name",
                             "gOven[0]",
                             "gOven.name[0]",
                             "gOven.zone.soak",
                             "gOven.zone[",
                             "gOven.zone[]",
                             "gOven.zone[1",
                             "gOven.zone[2]",
                             "gOven.zone[-1]",
                             "gOven.zone[4294967296]",
                             "gOven.zone[1]soak",
                             "gOven.grid[1]]1]",
                             "gOven.zone[0][0]"})
        EXPECT_EQ(PV_xgetadr(name, &address, &length), PV_NOT_FOUND) << name;
    EXPECT_EQ(PV_xgetadr(nullptr, &address, &length), PV_NOT_FOUND);
    // The name is valid but leads through a null reference, which has a status of its own.
    EXPECT_EQ(PV_xgetadr("gOven.spare.limit", &address, &length), PV_OBJECT_NOT_FOUND);
}

TEST_F(Pvs, IterationYieldsEveryScalarAndFollowsReferences)
{
    // An array with a single element appears without an index, as only does. Elements behind the
    // null spare are still listed, with a null address.
    EXPECT_THAT(iterate("gOven"),
                ElementsAre(Key("name"), Key("title"), Key("mode[0]"), Key("mode[1]"), Key("zone[0].soak"),
                            Key("zone[0].limit"), Pair("zone[1].soak", &oven.zone[1]), Key("zone[1].limit"),
                            Key("grid[0][0]"), Key("grid[0][1]"), Pair("grid[1][0]", &oven.grid[1][0]),
                            Key("grid[1][1]"), Key("only"), Pair("spare.soak", nullptr),
                            Pair("spare.limit", nullptr)));
    EXPECT_THAT(iterate("gOven.mode"), ElementsAre(Key("[0]"), Key("[1]")));

    oven.spare = &oven.zone[1];
    // Iterating a scalar yields the scalar itself, with an empty relative name. Its address now
    // follows spare to zone[1].
    EXPECT_EQ(iterate("gOven.spare.limit"), (Elements{{"", &oven.zone[1].limit}}));

    plc.variables().offersElementIteration = false;
    EXPECT_EQ(found<Pvei::IterateElements>("pveiIterateElements"), nullptr);
}

TEST_F(Pvs, AnAddressNamesTheOutermostPvThatStartsThere)
{
    // Turns a failed lookup into the text none. The size is passed separately from the real
    // buffer, so a test can claim a smaller one.
    auto const nameAt = [&](void const* address, std::uint32_t size = 64) -> std::string {
        char name[64];
        Status const status = plc.service<IPVNameService>().getName(
            name, size, reinterpret_cast<std::uintptr_t>(address), 0, true);
        return status.isNegative() ? "none" : name;
    };
    // Both gOven and gOven.name start at this address, and the outer one wins. In the same way the
    // first zone is reported as the whole array.
    EXPECT_EQ(nameAt(oven.name), "gOven");
    EXPECT_EQ(nameAt(&oven.zone[0]), "gOven.zone");
    EXPECT_EQ(nameAt(&oven.zone[1].limit), "gOven.zone[1].limit");
    EXPECT_EQ(nameAt(&local), "::Task:count");
    // An address inside a string is not the start of any variable.
    EXPECT_EQ(nameAt(&oven.name[1]), "none");
    EXPECT_EQ(nameAt(&oven + 1), "none");
    EXPECT_EQ(nameAt(nullptr), "none");
    // The name gOven needs 6 bytes with its terminator, so a size of 5 must fail rather than give
    // a shortened name.
    EXPECT_EQ(nameAt(&oven, 5), "none");
}

} // namespace
} // namespace kora::Test
