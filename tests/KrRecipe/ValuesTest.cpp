/// PVs of every type and shape, through both formats and both ways of reaching them.

#include "tests/KrRecipe/RecipeTest.h"

#include <cstring>
#include <limits>

namespace kora::Test {
namespace {

using namespace testing;
using Host::PvType;

/// The parameter tells whether the runtime offers its element iteration.
class RecipeValues : public RecipeTest, public WithParamInterface<bool> {
protected:
    RecipeValues() { plc.variables().offersElementIteration = GetParam(); }

    /// Registers a PV with these values.
    template <class T, class... Given>
    void add(std::initializer_list<T> values, Given const&... given)
    {
        for (T const& value : values)
            addOne(value, given...);
    }

    // Copies the bytes, because a T may be an array, which cannot be assigned, and because a NaN
    // has to keep its bits. The name comes from the number of PVs so far, as in gValue0 and
    // gValue1, and is therefore unique. The span kept in pvs points into the PV itself, not to a
    // copy.
    template <class T, class... Given>
    void addOne(T const& value, Given const&... given)
    {
        std::string const name = "gValue" + std::to_string(pvs.size());
        T& pv = variable<T>(name, given...);
        std::memcpy(&pv, &value, sizeof pv);
        pvs.emplace_back(reinterpret_cast<char*>(&pv), sizeof pv);
        parameter(name);
    }

    template <class T, class... Given>
    void addExtremes(Given const&... given)
    {
        // Takes lowest() and not min(), which for floating-point types is the smallest positive
        // normal number.
        add<T>({std::numeric_limits<T>::lowest(), std::numeric_limits<T>::max(), 1}, given...);
    }

    template <class T>
    void addFloats()
    {
        using Limits = std::numeric_limits<T>;
        addExtremes<T>();
        // One third has no finite binary or decimal form and comes back exactly only if enough
        // digits are written, 9 for a float and 17 for a double. Negative zero needs its sign, and
        // the denormal a reader that does not flush it to zero.
        add<T>({Limits::min(), Limits::denorm_min(), -T{0}, T{1} / 3, Limits::quiet_NaN(), Limits::infinity(),
                -Limits::infinity()});
    }

    // Takes the raw bytes of each PV, zeros included. Comparing by value would miss a lost sign of
    // zero and reject a NaN that came back unchanged.
    std::vector<std::string> contents() const
    {
        std::vector<std::string> all;
        all.reserve(pvs.size());
        for (std::span<char> const pv : pvs)
            all.emplace_back(pv.begin(), pv.end());
        return all;
    }

    /// Saves in both formats, and expects each load to undo an overwriting of the PVs.
    void expectRoundTrips()
    {
        std::vector<std::string> const original = contents();
        // The save comes first, then all listed PVs are filled with 0x55, so a value that the load
        // passes over cannot look right by chance. The load also restores the PVs for the next
        // format.
        auto const roundTrip = [&](auto& recipe) {
            EXPECT_EQ(save(recipe), Status{});
            for (std::span<char> const pv : pvs)
                std::fill(pv.begin(), pv.end(), 0x55);
            EXPECT_EQ(load(recipe), Status{});
            EXPECT_THAT(contents(), ElementsAreArray(original));
        };
        roundTrip(csv);
        roundTrip(xml);
    }

    KrRecipeCsvInstance& csv = fileBlock(KrRecipeCsv, inBakery("Oven"));
    KrRecipeXmlInstance& xml = fileBlock(KrRecipeXml, inBakery("OvenXml"));
    std::vector<std::span<char>> pvs;
};

INSTANTIATE_TEST_SUITE_P(BackEnds, RecipeValues, Bool());

TEST_P(RecipeValues, EveryTypeSurvivesBitForBit)
{
    add<bool>({false, true});
    addExtremes<std::int8_t>();
    addExtremes<std::int16_t>();
    addExtremes<std::int32_t>();
    addExtremes<std::int32_t>(PvType::Time);
    addExtremes<std::int32_t>(Host::enumeration());
    // A subrange as wide as its type has to let both limits through.
    addExtremes<std::int16_t>(Host::scalar(PvType::Int, 2, Host::Subrange{-32768, 32767}));
    for (PvType const type : {PvType::Usint, PvType::Byte})
        addExtremes<std::uint8_t>(type);
    for (PvType const type : {PvType::Uint, PvType::Word})
        addExtremes<std::uint16_t>(type);
    // The values 0x7FFFFFFF and 0x80000000 lie on either side of the top bit, where a detour
    // through a signed 32-bit number would show.
    for (PvType const type :
         {PvType::Udint, PvType::Dword, PvType::Date, PvType::DateAndTime, PvType::TimeOfDay})
        add<std::uint32_t>({0, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF}, type);
    addFloats<float>();
    addFloats<double>();
    // Each text PV is exactly as long as its literal with the terminator, so no byte behind the
    // terminator is left at 0x55 after the load.
    addOne("");
    // Holds the separator and the quote of CSV, the markup characters of XML, blanks at both ends,
    // line breaks, and a control character that XML 1.0 does not allow even as a reference.
    addOne(" \";,<&>'\r\n\t\x01 ");
    // These three bytes are not valid UTF-8, so they cannot go into the file as they are and be
    // read back as such.
    addOne("Latin-1: \xE4\xF6\xFC");
    addOne(u"");
    // The bread emoji takes two char16_t units, 0xD83C and 0xDF5E, and 0xFFFF is no legal XML
    // character.
    addOne(u"ä€\U0001F35E\uFFFF;");
    expectRoundTrips();
}

TEST_P(RecipeValues, EveryShapeGetsTheSameFilesFromBothBackEnds)
{
    enum class Mode : std::int32_t {
    };
    struct Zone {
        Mode modes[2];
        // A 64-bit member gets no entry in either format and causes no warning; gBig below shows
        // the same for a whole PV, of which only the $Type line is left.
        std::int64_t untransferred;
    };
    struct Oven {
        Zone zone[2];
        std::uint8_t grid[2][2];
        std::int16_t* target;
    };
    auto const zone = Host::structure<Zone>({{"modes", &Zone::modes}, {"big", &Zone::untransferred}});
    auto& oven = variable<Oven>(
        "::Bake:oven", Host::structure<Oven>(
                           {{"zone", &Oven::zone, zone}, {"grid", &Oven::grid}, {"target", &Oven::target}}));
    oven = {{{{Mode{1}, Mode{2}}, 0}, {{Mode{3}, Mode{4}}, 0}}, {{5, 6}, {7, 8}}, &keep<std::int16_t>(9)};
    variable<std::int64_t>("gBig");
    // The parameters overlap on purpose: a whole structure, an array within it and a single
    // element. Each gets entries of its own, so the same value stands in the file more than once.
    for (char const* name : {"::Bake:oven", "gBig", "::Bake:oven.zone[1].modes", "::Bake:oven.grid[1][0]"})
        parameter(name);
    // Lists by hand what may be overwritten. Filling the whole structure with 0x55 would ruin the
    // pointer and the 64-bit members, which no load brings back.
    pvs = {{reinterpret_cast<char*>(oven.zone[1].modes), sizeof oven.zone[1].modes},
           {reinterpret_cast<char*>(oven.grid), sizeof oven.grid},
           {reinterpret_cast<char*>(oven.target), sizeof *oven.target}};
    expectRoundTrips();

    EXPECT_EQ(readFile(file("bread.csv")), "Parameter;Field;DataType;Value\r\n"
                                           "::Bake:oven;$Type;STRING;PvParameter\r\n"
                                           "::Bake:oven;::Bake:oven.zone[0].modes[0];DINT;1\r\n"
                                           "::Bake:oven;::Bake:oven.zone[0].modes[1];DINT;2\r\n"
                                           "::Bake:oven;::Bake:oven.zone[1].modes[0];DINT;3\r\n"
                                           "::Bake:oven;::Bake:oven.zone[1].modes[1];DINT;4\r\n"
                                           "::Bake:oven;::Bake:oven.grid[0][0];USINT;5\r\n"
                                           "::Bake:oven;::Bake:oven.grid[0][1];USINT;6\r\n"
                                           "::Bake:oven;::Bake:oven.grid[1][0];USINT;7\r\n"
                                           "::Bake:oven;::Bake:oven.grid[1][1];USINT;8\r\n"
                                           "::Bake:oven;::Bake:oven.target;INT;9\r\n"
                                           "gBig;$Type;STRING;PvParameter\r\n"
                                           "::Bake:oven.zone[1].modes;$Type;STRING;PvParameter\r\n"
                                           "::Bake:oven.zone[1].modes;::Bake:oven.zone[1].modes[0];DINT;3\r\n"
                                           "::Bake:oven.zone[1].modes;::Bake:oven.zone[1].modes[1];DINT;4\r\n"
                                           "::Bake:oven.grid[1][0];$Type;STRING;PvParameter\r\n"
                                           "::Bake:oven.grid[1][0];::Bake:oven.grid[1][0];USINT;7");

    // Structures and arrays open a group, single values do not, so neither gBig nor the parameter
    // for grid[1][0] appears. Line breaks go, so only names and order count.
    std::string groups = toolOutput({"xmllint", "--xpath", "//Group/@ID", file("bread.xml")});
    std::erase(groups, '\n');
    EXPECT_EQ(groups, R"( ID="::Bake:oven" ID="zone" ID="[0]" ID="modes" ID="[1]" ID="modes")"
                      R"( ID="grid" ID="[0]" ID="[1]" ID="::Bake:oven.zone[1].modes")");
}

TEST_P(RecipeValues, ASaveSkipsWhatItCannotReadAndStaysWithinEachText)
{
    // The first two texts fill their arrays without a terminator, so reading on would run into the
    // next member. The third holds the first half of a surrogate pair alone, which stands for no
    // character, and the pointer is null.
    struct Odd {
        char open[2];
        char16_t wideOpen[2];
        char16_t halfPair[2];
        std::int16_t* nowhere;
        std::int16_t last;
    };
    variable<Odd>("gOdd", Host::structure<Odd>({{"open", &Odd::open},
                                                {"wideOpen", &Odd::wideOpen},
                                                {"halfPair", &Odd::halfPair},
                                                {"nowhere", &Odd::nowhere},
                                                {"last", &Odd::last}})) = {
        {'a', 'b'}, {u'c', u'd'}, {0xD83C, 0}, nullptr, 1};
    variable<std::int16_t>("gGone");
    parameter("gOdd");
    parameter("gGone");
    settle();
    // Taken away only after registration has settled, so it is the save that meets the missing PV.
    plc.variables().forget("gGone");

    EXPECT_EQ(save(csv), krRECIPE_WRN_SAVE_WITH_WARN);
    EXPECT_THAT(readFile(file("bread.csv")), EndsWith("PvParameter\r\n"
                                                      "gOdd;gOdd.open;STRING;ab\r\n"
                                                      "gOdd;gOdd.wideOpen;WSTRING;cd\r\n"
                                                      "gOdd;gOdd.last;INT;1"));
    // Each skipped item is logged by name, while gOdd.last, which comes after them in the
    // structure, is still saved.
    for (char const* skipped : {"gOdd.halfPair", "gOdd.nowhere", "gGone"})
        EXPECT_THAT(plc.log(), Contains(Logged(Status{0x809008A6U}, ElementsAre(skipped))));
    EXPECT_THAT(plc.alarms(), ElementsAre("SaveFailedPartial"));

    // One line ends after the parameter name, and the other has a value for the null pointer. How
    // grave this is depends on the way of reaching the PVs: an error with element iteration, a
    // warning without.
    writeFile(file("bread.csv"), "Parameter;Field;DataType;Value\r\ngOdd\r\ngOdd;gOdd.nowhere;INT;1");
    EXPECT_EQ(load(csv), GetParam() ? krRECIPE_ERR_LOAD_WITH_ERRORS : krRECIPE_WRN_LOAD_WITH_WARN);
}

} // namespace
} // namespace kora::Test
