/*
 * Checks that texts are looked up in the language of the system's options and copied into three
 * kinds of destination, and that a failure leaves untouched what the destination held.
 */
#include "JxCmp/Text/TextSystem.h"

#include "Host/Services/TextService.h"
#include "JxCmp/StatusWords.h"
#include "tests/JxCmp/FrameworkTest.h"

namespace kora::Test {
namespace {

using Texts = FrameworkTest;

TEST_F(Texts, ReachEachKindOfDestinationInTheirLanguage)
{
    plc.service<Host::TextService>().define("Oven/Units/Heat", "", "Temperature");
    plc.service<Host::TextService>().define("Oven/Units/Heat", "de", "Hitze");
    TextOptions options;
    options.setLanguage("de");
    TextSystem const german(options);

    char array[5] = "old";
    EXPECT_EQ(TextSystem().getText("", "Oven/Units/Heat", llvm::MutableArrayRef<char>(array)), Status{});
    // `Temperature` is cut to the four characters that fit before the terminator, and this is no
    // failure.
    EXPECT_STREQ(array, "Temp");
    llvm::SmallString<4> vector("old");
    EXPECT_EQ(german.getText("Oven/Units", "Heat", vector), Status{});
    EXPECT_EQ(vector.str().str(), "Hitze");

    struct Arguments final : ITextArgumentProvider {
        Status argument(std::uint32_t index, ITextObserver& observer) override
        {
            // Argument 2 gives 180. A placeholder that names no known text or argument stays as
            // written.
            observer.onText(std::to_string(index * 90));
            return {};
        }
    } arguments;
    std::string string = "old";
    EXPECT_EQ(german.formatText("{$Oven/Units/Heat}: {2} {$None} {x} }", string, arguments), Status{});
    EXPECT_EQ(string, "Hitze: 180 {$None} {x} }");
}

TEST_F(Texts, FailureLeavesTheDestinationAlone)
{
    std::string text = "old";
    // A text is named by a folder and a key: `Celsius` lacks the one, `Units/` the other.
    EXPECT_EQ(TextSystem().getText("", "Celsius", text), ARGUMENT_MISSING);
    EXPECT_EQ(TextSystem().getText("", "Units/", text), ARGUMENT_MISSING);
    EXPECT_EQ(TextSystem().getText("Units", "Celsius", text), Host::TextService::TEXT_NOT_FOUND);

    plc.withdraw(ITextService::NAME);
    // Taken while the service is away, it goes on failing after one is published, even for a text
    // with nothing to look up.
    TextSystem const& early = TextSystem::current();
    plc.publish<Host::TextService>();
    EXPECT_EQ(early.formatText("new", text), SERVICE_NOT_FOUND);
    EXPECT_EQ(text, "old");
}

} // namespace
} // namespace kora::Test
