/*
 * Checks how recipes are written to and read from CSV files, down to exact bytes, log entries and
 * alarms. The fixture registers one structure; a test fills it, saves it, clears it and loads it
 * again, or loads hand-made text through loadRows(). A row names parameter, field, type and value.
 * Bad rows are reported and skipped with a warning status, while a bad title row or format setting
 * fails the whole call. Every test runs with and without the runtime's element iteration and must
 * give the same results.
 */
#include "tests/KrRecipe/RecipeTest.h"

#include <cstring>
#include <limits>

namespace kora::Test {
namespace {

using namespace testing;

/// The parameter tells whether the runtime offers its element iteration.
class RecipeCsv : public FormatTest<Csv>, public WithParamInterface<bool> {
protected:
    // The member dough is initialised before this body, so gRecipe exists when it is registered,
    // and the way of iteration is settled by then.
    RecipeCsv()
    {
        plc.variables().offersElementIteration = GetParam();
        parameter("gRecipe");
    }

    /// Loads a file with these rows from its third line on.
    Status loadRows(std::string const& rows)
    {
        return load("Parameter;Field;DataType;Value\r\ngRecipe;$Type;STRING;PvParameter\r\n" + rows);
    }

    Dough& dough = variable<Dough>("gRecipe", doughType());
};

INSTANTIATE_TEST_SUITE_P(BackEnds, RecipeCsv, Bool());

TEST_P(RecipeCsv, WritesTheKnownFileAndReadsItBack)
{
    dough = {5, {1.5F, 2.0F}, "x;y"};
    recipe.Header = &keep<KrRecipeCsvHeaderType>({"Recipe A", "", "1.0", 1700000000});
    ASSERT_EQ(save(), Status{});
    // The text is compared byte for byte: a decimal comma, no trailing zero for 2.0, quotes only
    // where a cell contains the separator, and no line break after the last row.
    EXPECT_EQ(stored(), "Parameter;Field;DataType;Value\r\n"
                        "KrRecipe.Header;$Type;STRING;HeaderData\r\n"
                        "KrRecipe.Header;Name;STRING;Recipe A\r\n"
                        "KrRecipe.Header;Description;STRING;\r\n"
                        "KrRecipe.Header;Version;STRING;1.0\r\n"
                        "KrRecipe.Header;Created;UDINT;1700000000\r\n"
                        "gRecipe;$Type;STRING;PvParameter\r\n"
                        "gRecipe;gRecipe.a;INT;5\r\n"
                        "gRecipe;gRecipe.b[0];REAL;1,5\r\n"
                        "gRecipe;gRecipe.b[1];REAL;2\r\n"
                        "gRecipe;gRecipe.c;STRING;\"x;y\"");
    EXPECT_EQ(recipe.Info.FileSize, stored().size());

    dough = {};
    *recipe.Header = {"other", "other", "other", 1};
    ASSERT_EQ(load(), Status{});
    EXPECT_THAT(dough, FieldsAre(5, ElementsAre(1.5F, 2.0F), StrEq("x;y")));
    EXPECT_THAT(*recipe.Header, FieldsAre(StrEq("Recipe A"), StrEq(""), StrEq("1.0"), 1700000000));
    EXPECT_STREQ(recipe.Info.LastLoadedRecipe, "bread.csv");
    EXPECT_THAT(plc.alarms(), IsEmpty());
}

TEST_P(RecipeCsv, QuotesEveryCellThatNeedsIt)
{
    // Of the mark ".," the comma is what gets written. It equals the separator here, so 0.1F must
    // be quoted while 2 needs no quotes.
    settings.set("Format/ColumnSeparator", ",").set("Format/DecimalMark", ".,");
    dough = {-5, {0.1F, 2.0F}, "a\"\r\n b"};
    ASSERT_EQ(save(), Status{});
    EXPECT_EQ(stored(), "Parameter,Field,DataType,Value\r\n"
                        "gRecipe,$Type,STRING,PvParameter\r\n"
                        "gRecipe,gRecipe.a,INT,-5\r\n"
                        "gRecipe,gRecipe.b[0],REAL,\"0,10000000149011612\"\r\n"
                        "gRecipe,gRecipe.b[1],REAL,2\r\n"
                        "gRecipe,gRecipe.c,STRING,\"a\"\"\r\n b\"");
    dough = {};
    ASSERT_EQ(load(), Status{});
    EXPECT_THAT(dough, FieldsAre(-5, ElementsAre(0.1F, 2.0F), StrEq("a\"\r\n b")));
}

TEST_P(RecipeCsv, SeparatorOrDecimalMarkThatCannotBeReadBackFailsTheSaveBeforeAnyFileCall)
{
    dough = {5, {1.5F, 2.0F}, "a\"b"};
    ASSERT_EQ(save(), Status{});
    std::string const old = stored();
    struct Format {
        char const* separator;
        char const* decimalMark;
    };
    // A separator must not be a line break or a quote mark, and a decimal mark must not be a
    // character that a number's text can contain: digits, the sign, and the letters of 1e30, nan
    // and inf.
    for (Format const format :
         {Format{"\n", ","}, Format{"\r", ","}, Format{"\"", ","}, Format{";", "1"}, Format{";", "-"},
          Format{";", "e"}, Format{";", "n"}, Format{";", "a"}, Format{";", "i"}, Format{";", "f"}}) {
        SCOPED_TRACE(testing::PrintToString(format.separator) + testing::PrintToString(format.decimalMark));
        settings.set("Format/ColumnSeparator", format.separator)
            .set("Format/DecimalMark", format.decimalMark);
        dough = {6, {0.5F, 1.0F}, "c"};
        // An equal count of device calls afterwards shows that the format is checked before the
        // old file is opened or truncated.
        auto const calls = device.calls();
        EXPECT_EQ(save(), krRECIPE_ERR_SAVE_DATA);
        EXPECT_EQ(device.calls(), calls);
        EXPECT_THAT(plc.log(), Contains(Reported(krRECIPE_ERR_SAVE_DATA, {"bread", "Recipes"}, 0xC091000D)));
        EXPECT_THAT(plc.alarms(), Contains("SaveFailed"));
        EXPECT_EQ(stored(), old);
    }

    // One that equals the decimal mark still reads back, since numbers are then quoted.
    settings.set("Format/ColumnSeparator", ",").set("Format/DecimalMark", ",");
    ASSERT_EQ(save(), Status{});
    dough = {};
    ASSERT_EQ(load(), Status{});
    EXPECT_THAT(dough, FieldsAre(6, ElementsAre(0.5F, 1.0F), StrEq("c")));

    // A number prints its letters in lower case, so marks in upper case read back.
    for (char const* mark : {"E", "N", "A", "I", "F"}) {
        SCOPED_TRACE(mark);
        settings.set("Format/ColumnSeparator", ";").set("Format/DecimalMark", mark);
        // With the mark E, 1.5e30 holds the mark in upper case beside the exponent's lower-case e,
        // and reading has to tell them apart.
        dough = {7, {std::numeric_limits<float>::quiet_NaN(), 1.5e30F}, "c"};
        ASSERT_EQ(save(), Status{});
        dough = {};
        ASSERT_EQ(load(), Status{});
        EXPECT_THAT(dough, FieldsAre(7, ElementsAre(IsNan(), 1.5e30F), StrEq("c")));
    }
}

TEST_P(RecipeCsv, SkipsAndReportsABadRowAndGoesOn)
{
    struct Case {
        std::string row;
        Matcher<Host::LogEntry const&> report;
    };
    std::string const longNumber(127, '1');
    Case const cases[] = {
        {"gRecipe.a;INT;40000", Reported(0x809008A4, {"gRecipe.a"})},
        {"gRecipe.a;INT;12x", Reported(0x8090089B, {"12x", "bread.csv"})},
        {"gRecipe.a;INT;", Reported(0x8090089B, {"", "bread.csv"})},
        {"gRecipe.a;INT;2147483648", Reported(0x8090089B, {"2147483648", "bread.csv"})},
        {"gRecipe.a;DINT;1", Reported(0x809008A3, {"gRecipe.a"})},
        {"gRecipe.a;Int;1", Reported(0x809008A2, {"Int", "gRecipe.a"})},
        {"gRecipe.b[0];REAL;1e39", Reported(0x809008A4, {"gRecipe.b[0]"})},
        {"gRecipe.b[0];REAL;-1e309", Reported(0x8090089E, {"-1e309", "bread.csv"})},
        {"gRecipe.b[0];REAL;1,5,", Reported(0x8090089E, {"1,5,", "bread.csv"})},
        {"gRecipe.b[0];REAL;" + longNumber, Reported(0x8090089E, {longNumber, "bread.csv"})},
        {"gRecipe.b;REAL;1", Reported(0x809008A3, {"gRecipe.b"})},
        {"gRecipe.b[2];REAL;1", Reported(0x809008A1, {"gRecipe.b[2]"})},
        {"gRecipe.c;STRING;123456789", Reported(0x809008A5, {"gRecipe.c"})},
        {"gRecipe.a;INT", Reported(0x809008A9, {"Line: 4"}, 0x8090089A)},
        {"gRecipe.a;INT;1\ngRecipe;gRecipe.a;INT;2", Reported(0x809008A9, {"Line: 5"}, 0x8090089A)},
    };
    for (Case const& bad : cases) {
        SCOPED_TRACE(bad.row);
        dough = {1, {2, 3}, "four"};
        // The good row after the bad one has to arrive: blanks around 7.5 are ignored, and a point
        // is read although saving writes a comma.
        EXPECT_EQ(loadRows("gRecipe;" + bad.row + "\r\ngRecipe;gRecipe.b[1];REAL; 7.5 \r\n"),
                  krRECIPE_WRN_LOAD_WITH_WARN);
        EXPECT_THAT(dough, FieldsAre(1, ElementsAre(2, 7.5), StrEq("four")));
        EXPECT_THAT(plc.log(), Contains(bad.report).Times(1));
        EXPECT_THAT(plc.alarms(), ElementsAre("LoadFailedPartial"));
    }
}

TEST_P(RecipeCsv, TextCutInsideItsQuotesIsNotLoadedAndWarns)
{
    auto& note = variable<char[41]>("gNote");
    parameter("gNote");
    auto const fill = [&] {
        dough = {5, {1.5F, 2.0F}, "x"};
        std::strcpy(note, "Rye; 1 kg of flour, 2 l of water");
    };
    fill();
    ASSERT_EQ(save(), Status{});
    std::string const text = stored();
    std::size_t const quote = text.rfind(";\"Rye") + 1;
    ASSERT_EQ(text.substr(quote), "\"Rye; 1 kg of flour, 2 l of water\"");

    // A cipher drops a block that is not whole, so that an encrypted file is cut at a block's end.
    std::size_t const blockEnd = (text.size() - 2) / 16 * 16;
    ASSERT_GT(blockEnd, quote + 1);
    struct Cut {
        bool encrypted;
        std::size_t length;
    };
    for (Cut const cut :
         {Cut{false, quote + 1}, Cut{false, quote + 7}, Cut{false, text.size() - 1}, Cut{true, blockEnd}}) {
        SCOPED_TRACE(testing::PrintToString(cut.encrypted) + " " + text.substr(quote, cut.length - quote));
        settings.set("Encryption", cut.encrypted).set("PassPhrase", "open sesame");
        fill();
        ASSERT_EQ(save(), Status{});
        std::string const whole = stored();
        dough = {};
        // This text must survive: a cut cell is not loaded in part, while the rows before it are
        // loaded.
        std::strcpy(note, "old");
        EXPECT_EQ(load(whole.substr(0, cut.length)), krRECIPE_WRN_LOAD_WITH_WARN);
        EXPECT_THAT(dough, FieldsAre(5, ElementsAre(1.5F, 2.0F), StrEq("x")));
        EXPECT_STREQ(note, "old");
        EXPECT_THAT(plc.log(), ElementsAre(Reported(0x809008A9, {"Line: 8"}, 0x8090089A)));
        EXPECT_THAT(plc.alarms(), ElementsAre("LoadFailedPartial"));

        // Whole, the same file loads.
        EXPECT_EQ(load(whole), Status{});
        EXPECT_STREQ(note, "Rye; 1 kg of flour, 2 l of water");
    }

    // A quote mark that nothing closes swallows the rest of the file, which is then told.
    settings.set("Encryption", false);
    EXPECT_EQ(loadRows("gRecipe;gRecipe.a;INT;\"3\r\ngRecipe;gRecipe.b[0];REAL;4"),
              krRECIPE_WRN_LOAD_WITH_WARN);
    EXPECT_THAT(plc.log(), ElementsAre(Reported(0x809008A9, {"Line: 4"}, 0x8090089A)));
}

TEST_P(RecipeCsv, ConvertsLenientlyButNeverToAnotherValue)
{
    auto& count = variable<std::uint32_t>("gCount");
    auto& on = variable<bool>("gOn");
    auto& label = variable<char16_t[4]>("gLabel");
    for (char const* name : {"gCount", "gOn", "gLabel"})
        parameter(name);
    auto const loadCells = [&](std::string const& number, std::string const& flag, std::string const& word) {
        return loadRows("gCount;;;\r\ngCount;gCount;UDINT;" + number + "\r\ngOn;;;\r\ngOn;gOn;BOOL;" + flag +
                        "\r\ngLabel;;;\r\ngLabel;gLabel;WSTRING;" + word);
    };

    // -1 wraps to 4294967295 in a UDINT, and three characters with the terminator just fill the
    // four places of gLabel.
    EXPECT_EQ(loadCells("-1", " yes ", "€€€"), Status{});
    // 4294967296 needs 33 bits, and the byte C3 asks for a continuation byte, which "(" is not.
    EXPECT_EQ(loadCells("4294967296", "maybe", "\xC3("), krRECIPE_WRN_LOAD_WITH_WARN);
    EXPECT_THAT(plc.log(),
                ElementsAre(AllOf(Reported(0x8090089C, {"4294967296", "bread.csv"}),
                                  Field(&Host::LogEntry::integers, ElementsAre(4, 3))),
                            Reported(0x8090089D, {"maybe", "bread.csv"}), Reported(0x809008A7, {"gLabel"})));
    EXPECT_EQ(loadCells("-4294967296", "", "abcd"), krRECIPE_WRN_LOAD_WITH_WARN);
    EXPECT_THAT(plc.log(), AllOf(SizeIs(3), Contains(Reported(0x809008A5, {"gLabel"}))));
    // The two loads with warnings have left the values of the first one untouched.
    EXPECT_EQ(count, 4294967295);
    EXPECT_TRUE(on);
    EXPECT_EQ(std::u16string(label), u"€€€");
}

TEST_P(RecipeCsv, WritesToNothingButTheRegisteredPv)
{
    // Shares its beginning with the registered gRecipe, so comparing names by prefix would let
    // this row through.
    auto& neighbour = variable<std::int16_t>("gRecipe2");
    EXPECT_EQ(loadRows("gRecipe;gRecipe2;INT;1"), krRECIPE_WRN_LOAD_WITH_WARN);
    EXPECT_THAT(plc.log(), ElementsAre(Reported(0x809008A1, {"gRecipe2"})));
    EXPECT_EQ(neighbour, 0);

    // On the controller this structure has the size of an enumeration.
    struct Holder {
        std::int32_t* target;
    };
    auto& holder = variable<Holder>("gHolder", Host::structure<Holder>({{"target", &Holder::target}}));
    auto* const target = holder.target = &keep<std::int32_t>();
    parameter("gHolder");
    // Taken for an enumeration, the structure would have its pointer overwritten with 4096.
    EXPECT_EQ(loadRows("gHolder;;;\r\ngHolder;gHolder;DINT;4096"), krRECIPE_WRN_LOAD_WITH_WARN);
    EXPECT_EQ(holder.target, target);
}

TEST_P(RecipeCsv, ReadsEachParameterFromItsFirstRunOfRows)
{
    auto& early = variable<std::int16_t>("gEarly");
    auto& absent = variable<std::int16_t>("gAbsent") = 9;
    parameter("gAbsent");
    parameter("gEarly");
    // The first row of a run is used up as its type row, so 1 and 3 are not loaded. gEarly becomes
    // 2 and gRecipe.b[0] becomes 4; the later runs with 5 and 6 are ignored. The file's order
    // differs from that of registration, and gAbsent, without rows, keeps its 9 without a warning.
    EXPECT_EQ(load("Parameter;Field;DataType;Value\r\n"
                   "gEarly;gEarly;INT;1\r\n"
                   "gEarly;gEarly;INT;2\r\n"
                   "gRecipe;gRecipe.a;INT;3\r\n"
                   "gRecipe;gRecipe.b[0];REAL;4\r\n"
                   "gEarly;gEarly;INT;5\r\n"
                   "gRecipe;gRecipe.b[1];REAL;6\r\n"),
              Status{});
    EXPECT_EQ(early, 2);
    EXPECT_EQ(absent, 9);
    EXPECT_THAT(dough, FieldsAre(0, ElementsAre(4, 0), _));
    // The text is read once for all three parameters, not once for each.
    EXPECT_EQ(device.calls(Host::FileCall::Read), 1);

    // A title alone is a valid file without any parameter, which gives a warning rather than an
    // error.
    EXPECT_EQ(load("Parameter;Field;DataType;Value"), krRECIPE_WRN_NO_PV_FOUND);
}

TEST_P(RecipeCsv, FileWithoutItsTitleRowIsNoRecipe)
{
    std::string const rows = "\r\ngRecipe;$Type;STRING;PvParameter\r\ngRecipe;gRecipe.a;INT;7";
    // A byte order mark, quotes and another letter case are accepted in the title.
    for (char const* title :
         {"\xEF\xBB\xBFParameter;Field;DataType;Value", "\"Parameter\";\"Field\";DataType;\"Value\"",
          "\xEF\xBB\xBF\"PARAMETER\";field;datatype;Value"}) {
        SCOPED_TRACE(title);
        dough.a = 0;
        EXPECT_EQ(load(title + rows), Status{});
        EXPECT_EQ(dough.a, 7);
    }
    // In turn: no title, a separator other than the one set, a missing column, a wrong column
    // name, and a data row in the title's place.
    for (char const* title : {"", "Parameter,Field,DataType,Value", "Parameter;Field;DataType",
                              "Parameter;Field;Type;Value", "gRecipe;$Type;STRING;PvParameter"}) {
        SCOPED_TRACE(title);
        dough.a = 0;
        EXPECT_EQ(load(title + rows), krRECIPE_ERR_LOAD_DATA);
        EXPECT_THAT(plc.log(),
                    ElementsAre(Reported(krRECIPE_ERR_LOAD_DATA, {"bread.csv", "Recipes"}, 0xC09008BC)));
        EXPECT_THAT(plc.alarms(), ElementsAre("LoadFailed"));
        EXPECT_EQ(dough.a, 0);
    }
}

TEST_P(RecipeCsv, HeaderIsCutToItsFieldsAndSkipsAMistypedOne)
{
    recipe.Header = &keep<KrRecipeCsvHeaderType>();
    // The mistyped Version is reported and left empty, the unknown Author is passed over in
    // silence, and 300 letters are cut to 100 without an entry of their own.
    EXPECT_EQ(loadRows("KrRecipe.Header;$Type;STRING;HeaderData\r\n"
                       "KrRecipe.Header;Version;UDINT;2\r\n"
                       "KrRecipe.Header;Author;STRING;me\r\n"
                       "KrRecipe.Header;Name;STRING;" +
                       std::string(300, 'n')),
              krRECIPE_WRN_LOAD_WITH_WARN);
    EXPECT_THAT(plc.log(), ElementsAre(Reported(0x809008B7, {"Version", "STRING", "UDINT"})));
    EXPECT_THAT(*recipe.Header, FieldsAre(StrEq(std::string(100, 'n')), StrEq(""), StrEq(""), 0));

    EXPECT_EQ(loadRows(""), Status{});
    EXPECT_EQ(recipe.Header->Name[0], 'n') << "a file without a header leaves the block's alone";
}

} // namespace
} // namespace kora::Test
