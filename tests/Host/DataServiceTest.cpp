/*
 * Writes and reads XML files through the data service and its cursors. The fixture passes itself
 * to the reading cursor as validator, and so collects the texts that fail to convert. A getter
 * answers its default in that case, which is why the tests choose defaults that differ from the
 * stored values.
 */
#include "Host/Services/Data/DataService.h"

#include "tests/Support/PlcTest.h"

#include <bit>
#include <limits>

namespace kora::Test {
namespace {

class DataService : public PlcTest, protected IDataValidator {
protected:
    /// Stands on the first element of the file.
    IDataCursor& load()
    {
        EXPECT_EQ(document->loadFile("a.xml", "Disk"), Status{});
        IDataCursor& cursor = *document->cursor(this);
        EXPECT_TRUE(cursor.toFirstChild());
        return cursor;
    }

    // Called by the cursor when an attribute does not convert. The text is copied, so it can be
    // compared after the reads.
    void error(ActionEnum action, Status /*status*/, char const* text) override
    {
        EXPECT_EQ(static_cast<int>(action), 7);
        unconverted.emplace_back(text);
    }

    std::filesystem::path const path = plc.device("Disk").directory() / "a.xml";
    Pelon::Pointer<IData> const document = plc.service<Host::DataService>().newDocument();
    std::vector<std::string> unconverted;
};

TEST_F(DataService, EveryTextAndNumberComesBackFromWellFormedXml)
{
    using Limits = std::numeric_limits<double>;
    // Some of these cannot stand in XML as they are: a byte that is not UTF-8, a control
    // character, and the code point U+FFFF. The file must be well-formed all the same and give
    // back the exact bytes.
    for (char const* text : {"", " a\tb\r\nc ", "<\"&'>",
                             "B\xC3\xA4"
                             "cker",
                             "B\xE4"
                             "cker",
                             "bell\a", "\xEF\xBF\xBF"})
        for (double const number :
             {-0.0, 0.1, Limits::denorm_min(), Limits::lowest(), Limits::infinity(), Limits::quiet_NaN()}) {
            IDataCursor& writer = *document->cursor(nullptr);
            writer.beginDocument();
            writer.beginElement("E");
            writer.writeAttribute("Text", text);
            writer.writeDoubleAttribute("Number", number);
            ASSERT_EQ(document->saveFile("a.xml", "Disk"), Status{});
            EXPECT_EQ(runTool({"xmllint", "--noout", path}).exitCode, 0);

            IDataCursor& reader = load();
            EXPECT_STREQ(reader.getAttribute("Text", "?"), text);
            // Compares bits, since -0.0 equals 0.0 and NaN does not even equal itself.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(reader.doubleAttribute("Number", 1)),
                      std::bit_cast<std::uint64_t>(number));
        }
}

TEST_F(DataService, ValueThatDoesNotConvertIsReported)
{
    // Two null bytes follow the document and must not keep it from loading.
    writeFile(path, std::string(
                        R"(<D><!-- c --><E a="2147483648" b="12x" c="" d=" +7 " t="new" t.hex="07"/></D>)") +
                        '\0' + '\0');
    IDataCursor& reader = load();
    // 2147483648 is one more than the largest signed 32-bit number, so the default comes back.
    EXPECT_EQ(reader.signedAttribute("a", 1), 1);
    EXPECT_EQ(reader.doubleAttribute("b", 1), 1);
    EXPECT_TRUE(reader.boolAttribute("c", true));
    // Blanks around the number and a plus sign are accepted, so this value is missing from the
    // reported ones below.
    EXPECT_EQ(reader.unsignedAttribute("d", 1), 7);
    EXPECT_STREQ(reader.getAttribute("t", ""), "new") << "an edited text outranks the bytes kept beside it";
    EXPECT_THAT(unconverted, testing::ElementsAre("2147483648", "12x", ""));
}

TEST_F(DataService, MissingOrTruncatedFileDoesNotLoad)
{
    EXPECT_TRUE(document->loadFile("a.xml", "Disk").isError());
    EXPECT_FALSE(std::filesystem::exists(path));
    // The outer element is never closed.
    writeFile(path, "<D><E/>");
    EXPECT_TRUE(document->loadFile("a.xml", "Disk").isError());
}

} // namespace
} // namespace kora::Test
