/*
 * Checks the basic text helpers at their limits: wildcard matching, appending formatted text and
 * numbers, and copying into fixed character fields.
 */
#include "JxBase/CString.h"
#include "JxBase/StringFormat.h"
#include "JxBase/Wildcard.h"

#include <gmock/gmock.h>
#include <llvm/ADT/SmallString.h>

#include <limits>

namespace kora::Test {
namespace {

TEST(Wildcard, MatchesTheWholeText)
{
    struct {
        char const* text;
        char const* pattern;
        bool matches;
    } const cases[] = {
        {"", "", true},      {"", "**", true},           {"", "?", false},         {"a", "", false},
        {"ab", "a*b", true}, {"axyb", "a*b", true},      {"abx", "a*b", false},    {"xb", "?b", true},
        {"b", "?b", false},  {"aabab", "*ab", true},     {"abcbd", "a*b*d", true}, {"abcbe", "a*b*d", false},
        {"a*b", "a*", true}, {"LOG.CSV", "log.*", true},
    };
    // Case is ignored unless the third argument asks for it, so LOG.CSV matches log.* here and
    // fails in the check after the loop.
    for (auto const& [text, pattern, matches] : cases)
        EXPECT_EQ(comparePattern(text, pattern), matches) << text << " against " << pattern;

    EXPECT_FALSE(comparePattern("LOG.CSV", "log.*", true));
    // The separator ends both texts. Only ab and a? are compared, and the differing x and y do not
    // matter.
    EXPECT_TRUE(compareString("ab;x", "a?;y", true, ';'));
}

TEST(StringFormat, AppendsAllOrNothing)
{
    // Up to 1023 characters are appended. Longer results leave the text as it was, with only the >
    // in it.
    for (std::size_t const length : {300, 1023, 1024, 2000}) {
        std::string text = ">";
        stringAppendF(text, "%s", std::string(length, 'x').c_str());
        EXPECT_EQ(text.size(), length <= 1023 ? length + 1 : 1);
    }

    llvm::SmallString<32> numbers;
    for (std::int32_t const value : {0, -42, std::numeric_limits<std::int32_t>::min()})
        appendNumber(numbers, value);
    appendNumber(numbers, 255, 16);
    EXPECT_EQ(std::string(numbers), "0-42-2147483648ff");
}

TEST(CString, StaysInsideItsField)
{
    char field[5] = {'a', 'b', 'c', 'd', 'e'};
    // The field has no terminator, so reading stops one character before its end.
    EXPECT_EQ(fieldText(field).str(), "abcd");

    copyCString(field, "Temperature");
    EXPECT_STREQ(field, "Temp");
    copyCString(field, "x");
    // The remainder of the field is filled with zeros, leaving nothing of the earlier Temp.
    EXPECT_EQ(std::string(field, sizeof field), std::string("x\0\0\0\0", 5));
}

} // namespace
} // namespace kora::Test
