#include "tests/KrRecipe/RecipeTest.h"

#include <cstring>

namespace kora::Test {
namespace {

using namespace testing;

struct Dough {
    std::int16_t a;
    float b[2];
    char c[9];
};

class RecipeCsv : public FormatTest<Csv> {
protected:
    RecipeCsv() { parameter("gRecipe"); }

    /// Loads a file with these rows after the title and the type row of `gRecipe`.
    Status loadRows(std::string const& rows)
    {
        store("Parameter;Field;DataType;Value\r\ngRecipe;$Type;STRING;PvParameter\r\n" + rows);
        plc.logJournal().clear();
        return load();
    }

    Dough& dough = variable<Dough>(
        "gRecipe", Host::structure<Dough>({{"a", &Dough::a}, {"b", &Dough::b}, {"c", &Dough::c}}));
};

TEST_F(RecipeCsv, WritesTheKnownFileAndReadsItBack)
{
    dough = {5, {1.5F, 2.0F}, "x;y"};
    recipe.Header = &keep<KrRecipeCsvHeaderType>({"Recipe A", "", "1.0", 1700000000});
    ASSERT_EQ(save(), Status{});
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

} // namespace
} // namespace kora::Test
