/*
 * Checks the text that the stream and the CSV writer produce. The fixture is their output and
 * appends the bytes to `text`, which is compared while the writers still exist, so nothing may
 * wait for their destructors.
 */
#include "JxRecipe/Csv/StringOStream.h"

#include "JxRecipe/Csv/CsvWriter.h"

#include <gmock/gmock.h>

#include <limits>
#include <string>

namespace kora::KrRecipe {
namespace {

struct TextOutput : testing::Test, Storage::IOutStream {
    Status write(void const* data, std::uint32_t length) override
    {
        text.append(static_cast<char const*>(data), length);
        return {};
    }
    Status flush() override { return {}; }

    std::string text;
};

TEST_F(TextOutput, FormatsEachKindOfValue)
{
    StringOStream out(*this);
    out << std::numeric_limits<std::int64_t>::min() << ' ' << std::numeric_limits<std::uint64_t>::max() << ' '
        << 0.5 << ' ' << reinterpret_cast<void const*>(0xBEEF) << ' ' << static_cast<char const*>(nullptr)
        << LINE_ENDING;
    // Zero still needs one digit, and there is no "0x" as there is for a pointer.
    out.writeHex(0) << LINE_ENDING;
    // The low 16 bits, 0x8001, give 32769, and the 0x092 above them gives the 146.
    out.writeStatus(Status{0xC0928001U}) << LINE_ENDING;
    // Line feed, tab, quote and backslash have short escapes; carriage return and the byte above
    // ASCII become two hex digits.
    out.writeEscaped("a\n\t\"\\\r\xE4");
    EXPECT_EQ(text, "-9223372036854775808 18446744073709551615 5.000000e-01 0xBEEF (null)\r\n"
                    "0\r\n"
                    "(-1064140799) F: KORA_INFRASTRUCTURE(146) S: Error C: 32769\r\n"
                    R"(a\n\t\"\\\x0D\xE4)");
}

TEST_F(TextOutput, ShortCsvRowIsFilledToTheWidthOfTheFirst)
{
    CsvWriter csv(*this, {});
    csv.newRow();
    csv.addBoolean(true);
    csv.addEmpty();
    csv.addFloat64(0.5);
    csv.newRow();
    csv.addUtf8(" ");
    // Ends the row after one cell of three, so two separators are added. The row that it opens
    // writes nothing.
    csv.newRow();
    EXPECT_EQ(text, "true,,0.5\r\n ,,\r\n");
}

} // namespace
} // namespace kora::KrRecipe
