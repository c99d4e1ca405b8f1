/*
 * Matches text against a pattern in one loop without recursion, going back only to the latest
 * star.
 */
#include "JxBase/Wildcard.h"

#include <llvm/ADT/StringExtras.h>

namespace kora {

bool comparePattern(llvm::StringRef text, llvm::StringRef pattern, bool caseSensitive)
{
    auto const matches = [&](char character, char wanted) {
        return wanted == '?' || wanted == character ||
               (!caseSensitive && llvm::toLower(wanted) == llvm::toLower(character));
    };

    // On a mismatch the latest star takes one character more. Earlier stars never need to.
    bool sawStar = false;
    llvm::StringRef textAtStar;
    llvm::StringRef patternAfterStar;
    while (!text.empty()) {
        // Tested before the literal match, so a '*' in the text cannot use up the star. The star
        // takes nothing at first.
        if (pattern.consume_front("*")) {
            sawStar = true;
            textAtStar = text;
            patternAfterStar = pattern;
        } else if (!pattern.empty() && matches(text.front(), pattern.front())) {
            text = text.drop_front();
            pattern = pattern.drop_front();
        } else if (sawStar) {
            // For "aab" and "*ab", 'b' fails on the second 'a'; the star then takes the first 'a'
            // and "ab" matches.
            text = textAtStar = textAtStar.drop_front();
            pattern = patternAfterStar;
        } else {
            return false;
        }
    }
    // Only stars may be left over: "ab" matches "ab**" but not "ab?".
    return pattern.ltrim('*').empty();
}

bool compareString(char const* text, char const* pattern, bool caseSensitive, char end)
{
    return comparePattern(llvm::StringRef(text).split(end).first, llvm::StringRef(pattern).split(end).first,
                          caseSensitive);
}

} // namespace kora
