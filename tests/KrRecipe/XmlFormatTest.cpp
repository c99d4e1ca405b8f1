/*
 * Runs whole save and load commands on XML files and checks the result, the PVs, the log and the
 * alarms they leave. The fixture registers one structured PV, gRecipe, that the tests share as
 * their target. What a save writes is read back by xmllint; most loads get handwritten text, in
 * which small helpers nest properties in elements and these in a Data root. In the tables of
 * malformed input each case names the single log entry it has to cause. A fault in one child
 * leaves its siblings to be loaded, whereas a fault in the element itself keeps out all it holds.
 */
#include "Platform/Services/IDataService.h"
#include "tests/KrRecipe/RecipeTest.h"

namespace kora::Test {
namespace {

using namespace testing;

class RecipeXml : public FormatTest<Xml> {
protected:
    RecipeXml() { parameter("gRecipe"); }

    Status loadElements(std::string const& elements) { return load("<Data>" + elements + "</Data>"); }

    // Name and content go in unescaped, so a caller must pass text that is already valid XML.
    static std::string element(std::string const& name, std::string const& content)
    {
        return "<Element Name='" + name + "' Type='PvParameter'>" + content + "</Element>";
    }

    // Takes an int, which is wider than the INT it writes as the type, so that a case can ask for
    // 40000, beyond the limit of 32767.
    static std::string number(std::string const& name, int value)
    {
        return "<Property ID='" + name + "' DataType='INT' Value='" + std::to_string(value) + "'/>";
    }

    Dough& dough = variable<Dough>("gRecipe", doughType());
};

TEST_F(RecipeXml, WritesAWellFormedDocumentWithTheHeaderFirst)
{
    // The text holds characters with a meaning in XML, and 2.0F shows that a whole REAL is written
    // without decimals, as 2.
    dough = {5, {1.5F, 2.0F}, "<x&\"y>"};
    recipe.Header = &keep<KrRecipeXmlHeaderType>({"Recipe A", "", "1.0", 1700000000});
    ASSERT_EQ(save(), Status{});
    EXPECT_EQ(toolOutput({"xmllint", "--noblanks", "--xpath", "/*/*", file("bread.xml")}),
              R"(<Element Name="KrRecipe.Header" Type="HeaderData">)"
              R"(<Property ID="Name" DataType="STRING" Value="Recipe A"/>)"
              R"(<Property ID="Description" DataType="STRING" Value=""/>)"
              R"(<Property ID="Version" DataType="STRING" Value="1.0"/>)"
              R"(<Property ID="Created" DataType="UDINT" Value="1700000000"/></Element>)"
              "\n"
              R"(<Element Name="gRecipe" Type="PvParameter"><Group ID="gRecipe">)"
              R"(<Property ID="a" DataType="INT" Value="5"/><Group ID="b">)"
              R"(<Property ID="[0]" DataType="REAL" Value="1.5"/>)"
              R"(<Property ID="[1]" DataType="REAL" Value="2"/></Group>)"
              R"(<Property ID="c" DataType="STRING" Value="&lt;x&amp;&quot;y&gt;"/></Group></Element>)"
              "\n");
}

TEST_F(RecipeXml, ReportsAMalformedChildAndGoesOn)
{
    // Here a is the value of dough.a after the load. It is 1 before, so 1 means that the child was
    // passed over, and 0 that a missing or unreadable value was taken as 0. The number 40000 does
    // not fit and leaves the PV alone.
    struct Case {
        std::string child;
        Matcher<Host::LogEntry const&> report;
        int a;
    };
    Case const cases[] = {
        {"<Stranger>" + number("a", 2) + "</Stranger>",
         Reported(0x809008A9, {"gRecipe<Stranger>"}, 0x809008AF), 1},
        {"<Group>" + number("a", 2) + "</Group>", Reported(0x809008A9, {"gRecipe<ID>"}, 0x809008AC), 1},
        {"<Property DataType='INT' Value='2'/>", Reported(0x809008A9, {"gRecipe<ID>"}, 0x809008AC), 1},
        {"<Property ID='a' Value='2'/>", Reported(0x809008A9, {"gRecipe<DataType>"}, 0x809008AC), 1},
        {"<Property ID='a' DataType='INT'/>", Reported(0x809008A9, {"gRecipe<Value>"}, 0x809008AC), 0},
        {"<Property ID='a' DataType='INT' Value='two'/>", Reported(0x809008AA, {"two"}), 0},
        {number("a", 40000), Reported(0x809008A4, {"gRecipe.a"}), 1},
    };
    // Follows each bad child to show that the load goes on. The group none fits no member and is
    // passed over without a report; the property then sets b[1] to 7, with its type given as Type
    // and not DataType.
    std::string const last =
        "<Group ID='none'/><Group ID='b'><Property ID='[1]' Type='REAL' Value='7'/></Group>";
    for (Case const& bad : cases) {
        SCOPED_TRACE(bad.child);
        dough = {1, {2, 3}, ""};
        EXPECT_EQ(loadElements(element("gRecipe", "<Group ID='gRecipe'>" + bad.child + last + "</Group>")),
                  krRECIPE_WRN_LOAD_WITH_WARN);
        EXPECT_THAT(plc.log(), ElementsAre(bad.report));
        // The file has no entry for b[0], so it keeps its 2.
        EXPECT_THAT(dough, FieldsAre(bad.a, ElementsAre(2, 7), _));
    }
}

TEST_F(RecipeXml, ReportsAMalformedParameterAndReadsNothingOfIt)
{
    // Exists as a PV but is not registered, so a property inside the element of gRecipe must not
    // reach it.
    auto& other = variable<std::int16_t>("gOther");
    // Valid in itself, so a changed dough.a would mean that a faulty element was read all the
    // same.
    std::string const value = number("gRecipe.a", 2);
    struct Case {
        std::string elements;
        Status outcome;
        Matcher<Host::LogEntry const&> report;
    };
    // Only data without an element is an error; the other cases end in warnings. In the last one
    // Name and Type are right and the tag alone is wrong.
    Case const cases[] = {
        {"", krRECIPE_ERR_LOAD_WITH_ERRORS, Reported(0xC09008AD, {"Element"})},
        {element("gElse", value), krRECIPE_WRN_NO_PV_FOUND, Reported(0x80928018, {})},
        {element("gRecipe", number("gOther", 2)), krRECIPE_WRN_LOAD_WITH_WARN,
         Reported(0x809008A1, {"gOther"})},
        {"<Element Name='gRecipe'>" + value + "</Element>", krRECIPE_WRN_LOAD_WITH_WARN,
         Reported(0x809008A9, {"<Type>"}, 0x809008AC)},
        {"<Element Name='gRecipe' Type='HeaderData'>" + value + "</Element>", krRECIPE_WRN_LOAD_WITH_WARN,
         Reported(0x809008A9, {"<HeaderData>"}, 0x809008B0)},
        {element("gElse", "") + "<Item Name='gRecipe' Type='PvParameter'>" + value + "</Item>",
         krRECIPE_WRN_LOAD_WITH_WARN, Reported(0x809008A9, {"<Item>"}, 0x809008AF)},
    };
    for (Case const& bad : cases) {
        SCOPED_TRACE(bad.elements);
        EXPECT_EQ(loadElements(bad.elements), bad.outcome);
        EXPECT_THAT(plc.log(), ElementsAre(bad.report));
        EXPECT_EQ(dough.a, 0);
        EXPECT_EQ(other, 0);
    }
}

TEST_F(RecipeXml, FindsParametersInAnyOrderAndPassesOverEmptyOnes)
{
    auto& first = variable<std::int16_t>("gFirst");
    // A 64-bit PV has nothing to transfer, so its empty element is no reason for a warning.
    variable<std::int64_t>("gEmpty");
    parameter("gEmpty");
    parameter("gFirst");
    std::string const front = element("gFirst", number("gFirst", 1)) + element("gEmpty", "");
    // The file has gFirst twice, with 1 and with 3; the first one counts. It also has gRecipe
    // last, although the fixture registers it first.
    std::string const back =
        element("gRecipe", number("gRecipe.a", 2)) + element("gFirst", number("gFirst", 3));

    EXPECT_EQ(loadElements(front + back), Status{});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(dough.a, 2);

    // The searches for the header and for gRecipe pass the nameless element; the other two end before it.
    EXPECT_EQ(loadElements(front + "<Element/>" + back), krRECIPE_ERR_LOAD_WITH_ERRORS);
    EXPECT_THAT(plc.log(), AllOf(SizeIs(2), Each(Reported(0xC09008AB, {"Name", "Element"}))));
    EXPECT_THAT(plc.alarms(), ElementsAre("LoadFailed"));
}

TEST_F(RecipeXml, FailsWithoutTheDataService)
{
    plc.withdraw(IDataService::NAME);
    EXPECT_EQ(save(), krRECIPE_ERR_SAVE_DATA);
    EXPECT_EQ(load(), krRECIPE_ERR_LOAD_DATA);
    // The log covers both commands here, and each of them reports the service it could not find.
    EXPECT_THAT(plc.log(), Contains(Reported(0xC09003E9, {"kora.Com.XML"})).Times(2));
    EXPECT_THAT(plc.alarms(), ElementsAre("SaveFailed"));
    // A save that cannot produce its document must not leave an empty file behind.
    EXPECT_THAT(fileNames(device.directory()), IsEmpty());
}

} // namespace
} // namespace kora::Test
