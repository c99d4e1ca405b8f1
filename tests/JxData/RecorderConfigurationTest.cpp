/*
 * Writes settings into a section, reads them into one `RecorderConfiguration` and checks what it
 * makes of them. The object lives through a whole test, so a second `read()` meets the values of
 * the first.
 */
#include "JxData/Config/RecorderConfiguration.h"

#include "JxCmp/Config/ConfigAccess.h"
#include "tests/Support/PlcTest.h"

namespace kora::KrData {
namespace {

using namespace testing;

class RecorderSettings : public kora::Test::PlcTest {
protected:
    void read() { config.read(*ConfigReader("Oven", "DataRecorder").accessor()); }

    Host::ConfigSection section = plc.config("Oven", "DataRecorder");
    RecorderConfiguration config;
};

TEST_F(RecorderSettings, DerivesThePatternsAndKeepsWhatItCannotRead)
{
    section.set("FileNamePattern", "Data.csv.bak").set("BufferSize", 5);
    read();
    EXPECT_EQ(config.exportedFilePattern(), "ExportedData.csv.bak");
    // All from the first dot on gives way to ".pdf"; a name without a dot, as below, just gets it
    // appended.
    EXPECT_EQ(config.exportedPdfFilePattern(), "ExportedData.pdf");

    section.set("FileNamePattern", "Log_%Y").set("BufferSize", "many");
    read();
    EXPECT_EQ(config.pdfFilePattern(), "Log_%Y.pdf");
    // "many" is no number, so the 5 of the first read stays.
    EXPECT_EQ(config.bufferSize(), 5U);
    EXPECT_TRUE(config.autoSave());
}

TEST_F(RecorderSettings, HeaderRowsEndAtTheFirstGap)
{
    // A text of 100 characters stays whole, while one of 101 comes back with 99. Row 2 is absent,
    // so row 3 is not reached.
    section.set("Format/Header/Row/[0]/Text", std::string(100, 'a'));
    section.set("Format/Header/Row/[1]/Text", std::string(101, 'b'));
    section.set("Format/Header/Row/[1]/HorizontalRule", true);
    section.set("Format/Header/Row/[3]/Text", "beyond");
    read();
    EXPECT_THAT(config.rows(), ElementsAre(FieldsAre(SizeIs(100), false), FieldsAre(SizeIs(99), true)));

    // An empty text counts as a gap too, and hides row 1 although that is still set.
    section.set("Format/Header/Row/[0]/Text", "");
    read();
    EXPECT_THAT(config.rows(), IsEmpty());
}

} // namespace
} // namespace kora::KrData
