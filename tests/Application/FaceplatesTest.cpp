/*
 * Checks the XML that blocks answer through the faceplate service: "FBinit" describes their types
 * and members, "FBcyclic" gives the current values. A test enables a block, asks for its reply by
 * the name the service has for its instance, and compares attributes picked out by an XPath
 * expression. The expected texts therefore fix the order of elements as well as their content. The
 * last test leaves the service aside and lets two modules compete for one link.
 */
#include "Host/Services/FaceplateService.h"
#include "KrData/KrData.h"
#include "KrRecipe/KrRecipe.h"
#include "examples/Declarations/RecorderConfigType.h"
#include "tests/Support/PlcTest.h"

#include <cstring>
#include <regex>

namespace kora::Test {
namespace {

using namespace testing;

class Faceplates : public PlcTest {
protected:
    // Both modules and the PV have to be there before a block is enabled, since a block may refer
    // to the PV by name.
    Faceplates()
    {
        plc.load("KrRecipe");
        plc.load("KrData");
        variable<float>("gHeat");
    }

    // Puts each block on a link of its own ("Link1", "Link2" and so on), so that blocks of one
    // test do not get in each other's way. The block's inputs decide what else is connected: a PV
    // name or a configuration is set only where the instance has such a member.
    template <class Instance>
    Instance& enabled(void (*entry)(Instance*))
    {
        Instance& instance = block(entry);
        instance.KrLink = plc.link("Link" + std::to_string(++links_));
        instance.Enable = true;
        if constexpr (requires { instance.PVName; })
            instance.PVName = text("gHeat");
        if constexpr (requires { instance.Configuration; })
            instance.Configuration = &settings;
        // Gives the block some cycles to become known to the service; reply() takes the name from
        // an optional and throws if there is none yet.
        plc.runFor(30ms);
        return instance;
    }

    template <class Instance>
    std::string reply(Instance const& instance, char const* request)
    {
        auto const& service = plc.service<Host::FaceplateService>();
        return service.query(service.nameOf(&instance).value(), request);
    }

    /// The values of the attributes that the path selects, joined by blanks.
    static std::string select(std::string const& xml, std::string const& path)
    {
        // Relies on xmllint printing each attribute on a line of its own. The lines ID="In" and
        // ID="Out" become "In Out " and lose the last blank below. The path has to select at least
        // one attribute, since pop_back() needs a text that is not empty.
        std::string const attributes = toolOutput({"xmllint", "--xpath", path, "-"}, xml);
        std::string values = std::regex_replace(attributes, std::regex(R"( \w+="(.*)\"\n)"), "$1 ");
        // Only this entity is turned back, for IDs such as "pFB->Info.Diag"; others stay as they
        // are in the XML.
        values = std::regex_replace(values, std::regex("&gt;"), ">");
        values.pop_back();
        return values;
    }

    // A variable of the controller, which the tests change in place and every configuration block
    // made here points to.
    KrDataRecorderConfigType& settings =
        variable<KrDataRecorderConfigType>("gConfig", Example::recorderConfigType());

private:
    int links_ = 0;
};

// Types follow in the order of their depth: the block, the types of its members, then the types
// within those. The diagnosis type thus comes after the whole first level, and the status type it
// holds comes later still. A type that is used in several places is listed once.
TEST_F(Faceplates, EachBlockDescribesItsTypesBreadthFirst)
{
    // Common end of the lists of four recipe blocks. The list of the UI block is written out,
    // because other types stand between these there.
    std::string const recipeTail =
        "KrRecipeDiagType KrRecipeStatusIDType KrRecipeErrorEnum KrComSeveritiesEnum";
    // The replies are fetched while the array is filled, from top to bottom, and the blocks stay
    // enabled together.
    std::pair<std::string, std::string> const cases[] = {
        {reply(enabled(KrRecipeXml), "FBinit"),
         "KrRecipeXml KrComIdentType KrRecipeXmlHeaderType KrRecipeXmlLoadEnum KrRecipeXmlInfoType " +
             recipeTail},
        {reply(enabled(KrRecipeCsv), "FBinit"),
         "KrRecipeCsv KrComIdentType KrRecipeCsvHeaderType KrRecipeCsvLoadEnum KrRecipeCsvInfoType " +
             recipeTail},
        {reply(enabled(KrRecipeRegPar), "FBinit"),
         "KrRecipeRegPar KrComIdentType KrRecipeInfoType " + recipeTail},
        {reply(enabled(KrRecipeRegParSync), "FBinit"),
         "KrRecipeRegParSync KrComIdentType KrRecipeInfoType " + recipeTail},
        {reply(enabled(KrRecipeUI), "FBinit"),
         "KrRecipeUI KrComIdentType KrRecipeUISetupType KrRecipeUIConnectType KrRecipeInfoType "
         "KrRecipeUISetupConfirmType KrRecipeUIStatusEnum KrRecipeUIRecipeType KrRecipeUINewType "
         "KrRecipeUIMessageBoxType KrRecipeDiagType KrRecipeUIRecipeListType KrRecipeUISortOrderEnum "
         "KrRecipeUIHeaderType KrRecipeUIMessageEnum KrRecipeStatusIDType KrRecipeErrorEnum "
         "KrComSeveritiesEnum"},
        {reply(enabled(KrDataRecorder), "FBinit"),
         "KrDataRecorder KrComIdentType KrDataRecorderHeaderType KrDataRecordModeEnum KrDataRecorderInfoType "
         "KrDataDiagType KrDataStatusIDType KrDataErrorEnum KrComSeveritiesEnum"},
        {reply(enabled(KrDataRecorderConfig), "FBinit"),
         "KrDataRecorderConfig KrComIdentType KrDataRecorderConfigType KrDataInfoType KrDataFormatType "
         "KrDataDiagType KrDataFileTypeEnum KrDataFontTypeEnum KrDataPageFormatEnum KrDataPageDirectionEnum "
         "KrDataPageMarginEnum KrDataConfigHeaderType KrDataStatusIDType KrDataConfigHeaderTypeEnum "
         "KrDataConfigHeaderRowType KrDataErrorEnum KrComSeveritiesEnum"},
        {reply(enabled(KrDataTableUI), "FBinit"),
         "KrDataTableUI KrComIdentType KrDataTableUISetupType KrDataTableUIConnectType KrDataInfoType "
         "KrDataTableType KrDataUIStatusEnum KrDataDiagType KrDataTableUIPVItemType KrDataStatusIDType "
         "KrDataPVItemLimitEnum KrDataErrorEnum KrComSeveritiesEnum"},
        {reply(enabled(KrDataStatisticsUI), "FBinit"),
         "KrDataStatisticsUI KrComIdentType KrDataStatisticsUISetupType KrDataStatisticsUIConnectType "
         "KrDataInfoType KrDataStatisticsUITableType KrDataUIStatusEnum KrDataDiagType "
         "KrDataStatisticsUIPVItemType KrDataStatusIDType KrDataErrorEnum KrComSeveritiesEnum"},
    };
    for (auto const& [xml, types] : cases)
        EXPECT_EQ(select(xml, "/*/Element/@ID"), types);
}

TEST_F(Faceplates, DescriptionGivesMembersRolesDefaultsAndEnumerators)
{
    std::string const recorder = reply(enabled(KrDataRecorder), "FBinit");
    EXPECT_EQ(select(recorder, "//Group[@ID='In']/*/@ID"),
              "KrLink Enable ErrorReset Header DeviceName SamplingTime RecordMode Record Trigger SnapShot");
    EXPECT_EQ(select(recorder, "//Group[@ID='Out']/*/@ID"),
              "Active Error StatusID CommandBusy Recording RecordDone SnapShotDone Info");
    EXPECT_EQ(select(recorder, "//*[@Flag=1]/@ID"), "Header CommandBusy");
    EXPECT_EQ(select(recorder, "//*[@Role='par']/@ID"), "KrLink Enable ErrorReset Active Error StatusID");
    // The index range belongs to the type's text. The enumerator has its top bit set and so
    // appears as a negative number: 2157101070 - 4294967296 = -2137866226.
    EXPECT_EQ(select(recorder, "//*[@ID='Internal']/@DT | //*[@ID='krDATA_WRN_TOO_MANY_FILENAMES']/@Value"),
              "UDINT[0..1] -2137866226");

    std::string const config = reply(enabled(KrDataRecorderConfig), "FBinit");
    // Skips the first ten enumerators. The eleventh has the value 10, and two enumerators share
    // the value 11, which must both be described.
    EXPECT_EQ(select(config, "//*[@ID='KrDataFontTypeEnum']/*[position() > 10]/@Value"), "10 11 11 12");
    // Defaults are written as in a PLC declaration: a time literal, a quoted text, and the name of
    // an enumerator rather than its number.
    EXPECT_EQ(select(config, "//*[@ID='SaveInterval' or @ID='ColumnSeparator' or @ID='Font']/@Default"),
              "T#10s ';' krDATA_FONT_COURIER");
    EXPECT_EQ(select(config, "//*[@ID='OwnerPassword' or @ID='Row']/@DT"),
              "STRING KrDataConfigHeaderRowType[0..19]");
}

TEST_F(Faceplates, ValuesFollowTheStructuresAndNameWhatIsNotConnected)
{
    auto& recipe = enabled(KrRecipeCsv);
    recipe.FileName = text("bread");
    // The header is not connected yet, and the reply names that pointer instead of following it.
    EXPECT_EQ(select(reply(recipe, "FBcyclic"), "//Error/@*"), "Invalid Pointer pFB->Header Pointer is 0");

    recipe.Header = &keep<KrRecipeCsvHeaderType>({"Rye", "", "", 4000000000});
    // Fills the text up to its last byte and leaves no terminating null. The reply has to stop at
    // the size of the member and must not run on into the number behind it.
    std::memset(recipe.Header->Version, 'v', sizeof recipe.Header->Version);
    std::string const xml = reply(recipe, "FBcyclic");
    EXPECT_EQ(select(xml, "//Group/@ID"), "In Out struc_0->Internal pFB->Info.Diag pFB->Info.Diag.StatusID");
    // A pointer that is not connected keeps its place as a Null element, so the file name comes
    // right after the first of them.
    EXPECT_EQ(select(xml, "//*[@ID='In']/Null[1]/following-sibling::*[1]/@Value"), "bread");
    // The two blanks after "Rye" enclose an empty text. 4000000000 is above 2147483647 and would
    // turn negative if it were read as signed.
    EXPECT_EQ(select(xml, "//*[@ID='Header']/*/@Value"), "Rye  vvvvvvvvvvvvvvvvvvvv 4000000000");

    auto& table = enabled(KrDataTableUI);
    table.UIConnect = &keep<KrDataTableUIConnectType>();
    table.UIConnect->Table.PV[9].Value[19] = 0.1;
    table.UIConnect->Table.RangeEndColumns = 62.5;
    // Zeros are filtered out, which leaves the two numbers set above and the IDs of the elements
    // that hold them. This shows that a value deep in nested arrays is found under its full path.
    EXPECT_EQ(select(reply(table, "FBcyclic"), "//Real[@Value!=0]/@Value | //Real[@Value!=0]/../@ID"),
              "struc_2->Table struc_2->Table.PV[9].Value 0.1 62.5");

    // Requests are case-sensitive. An unknown or empty one still gets an XML answer that says what
    // was wrong.
    EXPECT_EQ(select(reply(table, "fbinit"), "/*/*/@*"), "Unknown Query fbinit");
    EXPECT_EQ(select(reply(table, ""), "/*/*/@*"), "Query missing n/a");
}

// Both passwords are set to a text that must not occur anywhere in the reply. The header text from
// the same structure has to occur, which proves that the structure was put out at all.
TEST_F(Faceplates, PasswordsNeverReachTheService)
{
    std::strcpy(settings.Format.OwnerPassword, "secret");
    std::strcpy(settings.Format.UserPassword, "secret");
    std::strcpy(settings.Format.Header.Row[19].Text, "shown");
    std::string const xml = reply(enabled(KrDataRecorderConfig), "FBcyclic");
    EXPECT_THAT(xml, Not(HasSubstr("secret")));
    EXPECT_EQ(select(xml, "//*[@Value='shown']/../@ID"), "struc_1->Format.Header.Row[19]");
}

using BothModules = Faceplates;

TEST_F(BothModules, RecipeAndRecorderExcludeEachOtherOnOneLink)
{
    auto& recorder = block(KrDataRecorder);
    // The recipe block has already run for some cycles when it is returned, so it holds the link
    // first and the recorder is the one to be refused. The recorder is not made by enabled(),
    // which would give it a link of its own.
    recorder.KrLink = enabled(KrRecipeCsv).KrLink;
    recorder.Enable = true;
    plc.runUntil([&] { return recorder.Error; });
    EXPECT_EQ(recorder.StatusID, krDATA_ERR_KRLINK_IN_USE);
}

} // namespace
} // namespace kora::Test
