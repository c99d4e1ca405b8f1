// PDF reports, and the intermediate files that they are made of.

#include "Host/Services/Pdf/PdfService.h"
#include "Host/Services/TextService.h"
#include "tests/KrData/FilesTest.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace kora::Test {
namespace {

using namespace testing;

constexpr Status REPORT_NOT_CREATED{0xC0900D52U};
/// The warning for a name that the recorder leaves alone.
constexpr Status PASSED_OVER{0x80000008U};

/// Where the word stands in the first line that holds it, in points from the left. -1 where it is missing.
double leftEdge(std::filesystem::path const& file, std::string const& word)
{
    // The tool gives each word as an element with its edges in attributes before the text. So the
    // word is found first, and the nearest xMin before it belongs to it. The word must not hold a
    // blank: of the cell say "hi", the callers look for say.
    std::string const boxes = toolOutput({"pdftotext", "-bbox", file, "-"});
    std::size_t const found = boxes.find(">" + word + "</word>");
    constexpr std::string_view LEFT = "xMin=\"";
    // Without a hit this searches from the end of the text and may find the edge of some other
    // word, which is why found is tested as well.
    std::size_t const left = boxes.rfind(LEFT, found);
    return found == std::string::npos || left == std::string::npos
               ? -1
               : std::stod(boxes.substr(left + LEFT.size()));
}

/// The rows as an intermediate file holds them, enciphered by an outside tool.
std::string encipher(std::string rows)
{
    // Rounds up to whole cipher blocks of 16 bytes, since the tool is told not to pad: the 6 bytes
    // of "T;7;\\r\\n" become 16, and a length that fits stays as it is.
    rows.resize((rows.size() + 15) / 16 * 16, '\0');
    return toolOutput({"openssl", "enc", "-aes-128-cbc", "-nopad", "-K", KORA_INTERMEDIATE_KEY_HEX, "-iv",
                       std::string(32, '0')},
                      rows);
}

/// The lines of a text that end with CR LF.
Lines linesOf(std::string const& text)
{
    Lines lines;
    // What follows the last CR LF is dropped, so a line that was cut off while being written does
    // not count.
    for (std::size_t begin = 0, end = 0; (end = text.find("\r\n", begin)) != std::string::npos;
         begin = end + 2)
        lines.push_back(text.substr(begin, end - begin));
    return lines;
}

/// What another recorder, whose pattern gives names with a suffix (data_%e.csv), makes under each such name
/// that ends a line of the list but has no file. Answers the names.
Lines makeWhereListedAndMissing(std::filesystem::path const& directory, std::string const& list,
                                std::string const& content)
{
    Lines made;
    // A line of a list ends with its name after a blank. A line of a receipt has no blank; rfind
    // then answers npos, which with 1 added is 0, and the whole line is the name. Without a list
    // the loop is empty. Names without an underscore are left out, since the other pattern cannot
    // give them, and so are scratch files, which begin with a tilde.
    for (std::string const& line :
         std::filesystem::exists(directory / list) ? linesOf(readFile(directory / list)) : Lines{})
        if (std::string const name = line.substr(line.rfind(' ') + 1);
            name.find('_') != std::string::npos && !name.starts_with("~") &&
            !std::filesystem::exists(directory / name)) {
            writeFile(directory / name, content);
            made.push_back(name);
        }
    return made;
}

/// Where the recorder lists its intermediate files: the pattern's scratch name and the start of its SHA-256.
constexpr std::string_view INTERMEDIATE_LEDGER = "~data_csv_803d8eb0.own";
/// Where a ring of reports lists them.
constexpr std::string_view REPORT_LEDGER = "~data_pdf_d1d73fd2.own";
/// What a recorder with the pattern data_%M.csv makes at 08:12.
constexpr std::string_view FOREIGN_REPORT = "%PDF-1.4 foreign";

class Report : public FilesTest {
protected:
    Report() { config.set("Format/FileType", krDATA_FILE_TYPE_PDF); }

    void setHeaderRows(Lines const& texts)
    {
        config.set("Format/Header/Type", krDATA_HEADER_USER_DEFINED);
        // Sets as many rows as there are texts; any further row keeps what it holds.
        for (std::size_t row = 0; row < texts.size(); ++row)
            config.set("Format/Header/Row/[" + std::to_string(row) + "]/Text", texts[row]);
    }
};

TEST_F(Report, ShowsTheStandardHeaderTheTitlesAndTheRows)
{
    config.set("Format/Header/Title", "Bake 7");
    recorder.Header = &keep(KrDataRecorderHeaderType{"Line 4", "Night shift"});
    variable<float>("gTemp") = 21.5F;
    enableWithCounter();
    registerPv("gTemp", "°C", "Oven");
    record(2);

    // The intermediate file and the lists are gone once the report is there.
    EXPECT_THAT(files(), ElementsAre("data.pdf"));
    EXPECT_THAT(pdfPages(path("data.pdf")),
                ElementsAre(ElementsAre("Bake 7", "Line 4", "Night shift", "Timestamp gCount Oven [°C]",
                                        "T 1 21,5", "T 2 21,5", "Page 1 of 1")));
    // The tool answers 2 for a file that is not encrypted, which is right without a password.
    EXPECT_EQ(runTool({"qpdf", "--is-encrypted", path("data.pdf")}).exitCode, 2);
}

TEST_F(Report, UserDefinedHeaderShowsPvsAndTextsInItsLanguage)
{
    variable<std::int32_t>("gBatch") = 42;
    variable<float[2]>("gZone")[1] = 180.256F;
    variable<char[8]>("gName");
    variable<std::int64_t>("gWide");
    plc.service<Host::TextService>().define("Oven/Batch", "", "Batch");
    plc.service<Host::TextService>().define("Oven/Batch", "de", "Charge");
    // The first row mixes a text of the language with values. In the second no placeholder has a
    // value to show, and each becomes ?Nul. In the third the blank inside a name makes that
    // placeholder, and what follows it in the row, plain text. The last one is not closed and
    // stays as it is.
    setHeaderRows({"{$Oven/Batch} {::gBatch} at {::gZone[1]}", "{::gNone} {::gName} {::gZone} {::gWide} {::}",
                   "{::gBatch} {::g Batch} {::gBatch}", "{::gBatch"});
    // The picture does not exist, and the report must come without it.
    config.set("Format/Language", "de").set("Format/Header/Icon", "Records:missing.png");
    enableWithCounter();
    record(1);
    EXPECT_THAT(pdfPages(path("data.pdf")).at(0),
                ElementsAre("Charge 42 at 180,26", "?Nul ?Nul ?Nul ?Nul ?Nul", "42 {::g Batch} {::gBatch}",
                            "{::gBatch", "Timestamp gCount", "T 1", "Page 1 of 1"));

    // Without the text service the header rows are left out as a whole, but the report with its
    // rows is still made.
    plc.withdraw(ITextService::NAME);
    record(1);
    EXPECT_THAT(pdfPages(path("data_1.pdf")).at(0), ElementsAre("Timestamp gCount", "T 1", "Page 1 of 1"));
}

TEST_F(Report, HandsOnItsFormatAndOpensOnlyWithItsPassword)
{
    config.set("Format/UserPassword", "sesame").set("Format/Font", krDATA_FONT_TIMESROMAN);
    config.set("Format/PageFormat", krDATA_PAGE_FORMAT_LEGAL)
        .set("Format/PageDirection", krDATA_PAGE_DIRECTION_LANDSCAPE);
    enableWithCounter();
    record(1);

    EXPECT_NE(runTool({"pdftotext", path("data.pdf"), "-"}).exitCode, 0);
    EXPECT_THAT(pdfPages(path("data.pdf"), "sesame").at(0), Contains("T 1"));
    // Legal is 14 by 8.5 inches when turned to landscape, and at 72 points to the inch this is
    // 1008 by 612.
    EXPECT_THAT(toolOutput({"pdfinfo", "-upw", "sesame", path("data.pdf")}), HasSubstr("1008 x 612"));
    EXPECT_THAT(toolOutput({"pdffonts", "-upw", "sesame", path("data.pdf")}), HasSubstr("Times-Roman"));
}

TEST_F(Report, IntermediateFileIsItsBatchEncipheredWithTheKeyText)
{
    // Gives the save four rows, so the batch is short enough to be written out below.
    recorder.SamplingTime = 500;
    enableWithCounter();
    start();
    runSaves();

    // Four rows of 6 bytes are 24, and 8 zero bytes fill them up to two cipher blocks. The outside
    // tool is told not to remove any padding, so that these bytes show.
    EXPECT_EQ(toolOutput({"openssl", "enc", "-d", "-aes-128-cbc", "-nopad", "-K", KORA_INTERMEDIATE_KEY_HEX,
                          "-iv", std::string(32, '0')},
                         content()),
              "T;1;\r\nT;2;\r\nT;3;\r\nT;4;\r\n" + std::string(8, '\0'));
}

TEST_F(Report, FiniteRecordingEndsWithItsLastReportAndARingDropsItsOldest)
{
    // A report follows every third batch.
    config.set("MaxFileSize", 4).set("MaxNumberOfFiles", 2);
    enableWithCounter();
    start();
    // Without overwriting, the second report reaches the limit and the recording ends by itself. 2
    // reports of 3 batches with 200 rows each make the 1200 rows.
    plc.runUntil([&] { return recorder.RecordDone; });
    EXPECT_EQ(recorder.Info.FileCount, 2);
    EXPECT_STREQ(recorder.Info.CurrentFileName, "data_1.pdf");
    stop();
    EXPECT_THAT(files(), ElementsAre("data.pdf", "data_1.pdf"));
    EXPECT_EQ(reportedCounts(), counts(1, 1200));
    EXPECT_THAT(plc.alarms(), ElementsAre("RecordingCompleted"));

    config.set("OverwriteOldestFile", true);
    record(1300);
    // 1300 rows make two full reports and one with the last 100. The ring keeps two of these
    // three, so data_2.pdf is gone, while the reports of the first recording do not belong to it
    // and stay.
    EXPECT_THAT(files(), ElementsAre("data.pdf", "data_1.pdf", "data_3.pdf", "data_4.pdf"));
}

TEST_F(Report, OnlyReportTakesTheRowsThatCameDuringASave)
{
    config.set("MaxNumberOfFiles", 1);
    enableWithCounter();
    start();
    // The first write fails, so the first batch is still waiting while further rows are sampled.
    device.failCall(1, Host::FileCall::Write);
    runSaves();
    plc.runFor(50ms);
    stop();
    acknowledge();
    // Makes sure that rows did come in beyond the first batch of 200. With one file allowed there
    // is no second report that could take them.
    EXPECT_GT(samples, 200);
    EXPECT_EQ(reportedCounts(), counts(1, samples));
}

TEST_F(Report, BatchOfAnySizeReachesItsReport)
{
    // A stamp of 49 characters makes rows of up to 57 bytes: the stamp, four digits, two
    // separators and CR LF. With automatic saving off, they reach the file in one batch.
    config.set("AutoSave", false).set("BufferSize", 200).set("TimeStampPattern", "T" + std::string(48, ' '));
    enableWithCounter();
    record(4000); // 228,000 bytes.
    EXPECT_THAT(files(), ElementsAre("data.pdf"));
    EXPECT_EQ(reportedCounts(), counts(1, 4000));
}

TEST_F(Report, RowsWaitForAMissingServiceAndThenMakeReportsOfBoundedSize)
{
    // Each recording leaves an intermediate file of 114,000 bytes.
    config.set("AutoSave", false).set("TimeStampPattern", "T" + std::string(48, ' '));
    // Without the service the rows can be saved, but no report can be made of them.
    plc.withdraw(IPdfService::NAME);
    enableWithCounter();
    for (int recording = 0; recording < 3; ++recording) {
        // The recording before ended in an error, because its report failed. It is reset before
        // the next one starts.
        recorder.ErrorReset = true;
        plc.cycle();
        recorder.ErrorReset = false;
        start();
        plc.runFor(20s);
        stop();
    }
    EXPECT_EQ(recorder.StatusID, krDATA_ERR_FILE_SYSTEM);
    EXPECT_THAT(plc.log(), Contains(Logged(REPORT_NOT_CREATED, _, REPORT_NOT_CREATED)));
    // Each recording has left its intermediate file, and the list names them for later.
    EXPECT_THAT(files(), ElementsAre("data.csv", "data_1.csv", "data_2.csv", INTERMEDIATE_LEDGER));

    plc.publish<Host::PdfService>(plc.files());
    acknowledge();
    // The three files hold 342,000 bytes and go into two reports, so waiting files are not put
    // into a single one without bound, and no row is lost at the border.
    EXPECT_THAT(files(), ElementsAre("data.pdf", "data_1.pdf"));
    EXPECT_EQ(reportedCounts(), counts(1, samples));
}

TEST_F(Report, DamagedOrMissingFileFailsOnceAndCostsNoReadableRow)
{
    enableWithCounter();
    start();
    runSaves(3);
    // 90 bytes are no multiple of 16, so the last block is broken. The five whole ones hold 80
    // bytes, which at 8 bytes a row are the rows 201 to 210.
    std::string const cut = content("data_1.csv").substr(0, 90); // Five whole blocks: ten rows.
    writeFile(path("data_1.csv"), cut);
    std::filesystem::remove(path("data_2.csv"));
    // Five more rows, 601 to 605, which the stop saves to data_3.csv behind the gap.
    plc.runFor(50ms);
    stop();
    EXPECT_EQ(recorder.StatusID, krDATA_ERR_FILE_SYSTEM);
    // The first attempt fails and deletes nothing, so the rows that can still be read are there
    // for the next one.
    EXPECT_THAT(files(), ElementsAre("data.csv", "data_1.csv", "data_3.csv", INTERMEDIATE_LEDGER));
    EXPECT_THAT(plc.log(), Contains(Logged(krDATA_ERR_FILE_SYSTEM, Contains("data_2.csv"))));

    // The second attempt makes the report of what is readable, and sets the damaged file aside
    // under a new name with its bytes unchanged.
    acknowledge();
    EXPECT_FALSE(recorder.Error);
    EXPECT_THAT(files(), ElementsAre("data.pdf", "data_1.csv.damaged"));
    EXPECT_EQ(content("data_1.csv.damaged"), cut);
    std::vector<int> expected = counts(1, 210);
    // The rows 211 to 400 went with the cut file and 401 to 600 with the missing one.
    expected.insert(expected.end(), {601, 602, 603, 604, 605});
    EXPECT_EQ(reportedCounts(), expected);
}

TEST_F(Report, RestartTakesUpItsIntermediateFilesButNoOthers)
{
    // This data.csv is a finished record and not an intermediate file, though its name fits the
    // same pattern. No later report may take it.
    config.set("Format/FileType", krDATA_FILE_TYPE_CSV);
    enableWithCounter();
    record(1);
    config.set("Format/FileType", krDATA_FILE_TYPE_PDF);
    start();
    runSaves(2);
    failPower();
    // 64 bytes are whole cipher blocks and the name fits the pattern, so neither length nor name
    // tells this file from one of the recorder's own.
    writeFile(path("data_9.csv"), std::string(64, 'x'));
    // The type set now does not change the recording that the restart goes on with: its 400 saved
    // rows and the 10 new ones end in one report.
    config.set("Format/FileType", krDATA_FILE_TYPE_CSV);
    restart();
    record(10);

    EXPECT_THAT(files(), ElementsAre("data.csv", "data.pdf", "data_9.csv"));
    EXPECT_EQ(reportedCounts(), counts(1, 410));
}

TEST_F(Report, RestartLeavesAloneTheIntermediateFilesOfAnotherRecorder)
{
    // What recorders with the patterns data_%M.csv and data_%e.csv leave at 08:12 on the first of a
    // month, with a row that this recorder could have written, under the same key.
    std::string const foreign = encipher("T;7;\r\n");
    // Both names are ones that this recorder's own numbering could give, so a name that fits
    // proves nothing about who made the file.
    Lines const others{"data_12.csv", "data_1.csv"};
    enableWithCounter();
    // Nor do they turn a recording of CSV files into one of reports.
    for (KrDataFileTypeEnum const type : {krDATA_FILE_TYPE_PDF, krDATA_FILE_TYPE_CSV}) {
        bool const makesReports = type == krDATA_FILE_TYPE_PDF;
        SCOPED_TRACE(makesReports ? "reports" : "record files");
        config.set("Format/FileType", type);
        start();
        runSaves();
        failPower();
        // Written while the recorder is down. It finds them when it restarts, and data_1.csv is
        // the next name that it would take itself.
        for (std::string const& name : others)
            writeFile(path(name), foreign);
        restart();
        start();
        runSaves();
        stop();

        for (std::string const& name : others) {
            // The files must be unchanged byte by byte: neither read into a report and deleted,
            // nor written over.
            EXPECT_EQ(readFile(path(name)), foreign) << name;
            std::filesystem::remove(path(name));
        }
        EXPECT_THAT(files(), ElementsAre(makesReports ? "data.pdf" : "data.csv"));
        EXPECT_EQ(makesReports ? reportedCounts() : recordedCounts(), counts(1, samples));
        removeFiles();
    }
}

TEST_F(Report, RingDeletesOnlyItsOwnReportsAcrossRestarts)
{
    // A report follows every save.
    config.set("MaxFileSize", 0).set("MaxNumberOfFiles", 2).set("OverwriteOldestFile", true);
    enableWithCounter();
    start();
    runSaves(3);
    for (int restarts = 0; restarts < 3; ++restarts) {
        failPower();
        // Put there anew in each round, under a name like those that the ring gives its own
        // reports.
        writeFile(path("data_12.pdf"), FOREIGN_REPORT);
        restart();
        start();
        runSaves(3);
    }
    // One that a restart goes on with ends without a row.
    failPower();
    restart();
    start();
    stop();

    EXPECT_EQ(content("data_12.pdf"), FOREIGN_REPORT);
    std::filesystem::remove(path("data_12.pdf"));
    EXPECT_THAT(files(), ElementsAre(MatchesRegex("data_[0-9]+\\.pdf"), MatchesRegex("data_[0-9]+\\.pdf")));
    // The ring has dropped the oldest rows, so the first one left is not known beforehand. From
    // there to the last sample nothing may be missing or double, even across the restarts.
    std::vector<int> const reported = reportedCounts();
    // front() needs at least one row.
    ASSERT_THAT(reported, Not(IsEmpty()));
    EXPECT_EQ(reported, counts(reported.front(), samples));
}

TEST_F(Report, CutAtAnyCallOfARingLeavesNoFileOfAnotherRecorderDeleted)
{
    config.set("MaxFileSize", 0).set("MaxNumberOfFiles", 2).set("OverwriteOldestFile", true);
    enableWithCounter();
    // Each pass lets the device go one call later than the pass before, so the cut falls on each
    // call of the run in turn. The first pass without an error has gone beyond the last call and
    // ends the loop; it must come after more than 10 calls, or the test would have tried hardly
    // anything.
    for (int calls = 0; !HasFailure(); ++calls) {
        SCOPED_TRACE(calls);
        ASSERT_LT(calls, 1000);
        writeFile(path("data_12.pdf"), FOREIGN_REPORT);
        device.vanish(calls);
        // The third report displaces the first.
        start();
        runSaves(3);
        if (!recorder.Error) {
            stop();
            EXPECT_GT(calls, 10);
            break;
        }
        failPower();
        restart();
        start();
        runSaves(2);
        stop();

        EXPECT_FALSE(recorder.Error);
        EXPECT_EQ(content("data_12.pdf"), FOREIGN_REPORT);
        std::filesystem::remove(path("data_12.pdf"));
        // A cut may leave one report that the ring has forgotten.
        EXPECT_THAT(files(),
                    AllOf(SizeIs(AllOf(Ge(2U), Le(3U))), Each(MatchesRegex("data(_[0-9]+)?\\.pdf"))));
        std::vector<int> const reported = reportedCounts();
        ASSERT_THAT(reported, Not(IsEmpty()));
        // Looks for a neighbour that does not rise, that is, a row that is double or out of order.
        // A gap is allowed here, since the ring may have dropped a report in between.
        EXPECT_EQ(std::adjacent_find(reported.begin(), reported.end(), std::greater_equal<>()),
                  reported.end());
        EXPECT_EQ(reported.back(), samples);
        removeFiles();
    }
}

TEST_F(Report, NameThatTheRecorderListedButDidNotTakeIsNotTakenFromAnotherRecorder)
{
    struct Files {
        bool ring;
        std::string_view ledger;
        std::string foreign; ///< What another recorder, whose pattern gives the name, puts there.
    };
    Files const cases[] = {{false, INTERMEDIATE_LEDGER, encipher("T;999999;\r\n")},
                           {true, REPORT_LEDGER, std::string(FOREIGN_REPORT)}};
    enableWithCounter();
    for (auto const& [ring, ledger, foreign] : cases) {
        SCOPED_TRACE(ring ? "ring of reports" : "intermediate files");
        // With a size of 0 each save makes a report, and the ring soon deletes. With 1000 nothing
        // is reported before the end, so that the intermediate files stay in their list.
        config.set("MaxFileSize", ring ? 0 : 1000)
            .set("MaxNumberOfFiles", 2)
            .set("OverwriteOldestFile", ring);
        int planted = 0;
        for (int rename = 1; rename < 20; ++rename) {
            SCOPED_TRACE(rename);
            // The failure hits one rename after the other. It can leave a list that already names
            // a file which did not get that name.
            device.failCall(rename, Host::FileCall::Rename);
            start();
            runSaves(3);
            // Meanwhile a name that the list holds, but that no file took, is made by another recorder.
            Lines const made = makeWhereListedAndMissing(device.directory(), std::string(ledger), foreign);
            planted += static_cast<int>(made.size());
            failPower();
            restart();
            start();
            runSaves(3);
            stop();

            for (std::string const& name : made) {
                EXPECT_EQ(readFile(path(name)), foreign) << name;
                std::filesystem::remove(path(name));
            }
            // The count 999999 stands in the foreign file alone, so finding it in a report would
            // show that the recorder took that file for its own.
            EXPECT_THAT(reportedCounts(), Not(Contains(999999)));
            removeFiles();
        }
        // At least one of the failures must have left such a name open, or nothing was tested.
        EXPECT_GT(planted, 0);
    }
}

TEST_F(Report, ReceiptThatACutLeftDeletesTheSourcesOfItsReportAndNoOtherFile)
{
    std::string const receipt = "~data_csv_803d8eb0.lst";
    std::string const foreign = encipher("T;999999;\r\n");
    enableWithCounter();
    // With the remanent memory, and as a controller whose remanent memory a cut has cleared.
    for (bool const isFresh : {false, true}) {
        SCOPED_TRACE(isFresh ? "fresh start" : "restart");
        int sourcesLeft = 0;
        int planted = 0;
        // The device goes at each call of the closing report in turn, and then the power.
        for (int calls = 0; calls < 200; ++calls) {
            SCOPED_TRACE(calls);
            start();
            runSaves(2);
            // Set after the saves, so that the calls counted are those of the stop, with its
            // report and the deletions after it.
            device.vanish(calls);
            stop();
            // Read before the power failure, which starts the block afresh.
            bool const wasCut = recorder.Error;
            failPower();
            if (isFresh)
                removeDataObjects();
            // Where the report's draft is gone, the report is there, with the sources that are still there.
            Lines sources;
            if (std::filesystem::exists(path(receipt)) &&
                !std::filesystem::exists(path("~data_pdf_d1d73fd2.tmp")))
                for (std::string const& name : linesOf(readFile(path(receipt))))
                    if (!name.starts_with("~") && std::filesystem::exists(path(name)))
                        sources.push_back(name);
            // Adds up over the passes. The check after the loop makes sure that some cut fell
            // between the finished report and the deletion of its sources.
            sourcesLeft += static_cast<int>(sources.size());
            // Another recorder makes a name that the receipt holds, after its file has gone.
            Lines const made = makeWhereListedAndMissing(device.directory(), receipt, foreign);
            planted += static_cast<int>(made.size());
            restart();
            start();
            runSaves();
            stop();

            // The rows of these files are in the report already. If the restart left the files,
            // the next report would hold the rows twice.
            for (std::string const& name : sources)
                EXPECT_FALSE(std::filesystem::exists(path(name))) << name;
            for (std::string const& name : made)
                EXPECT_EQ(readFile(path(name)), foreign) << name;
            EXPECT_THAT(reportedCounts(), Not(Contains(999999)));
            removeFiles();
            // The closing report got through without meeting the fault, so later passes would try
            // nothing new.
            if (!wasCut)
                break;
        }
        EXPECT_GT(sourcesLeft, 0);
        EXPECT_GT(planted, 0);
    }
}

TEST_F(Report, PatternsOfOneScratchNameKeepListsOfTheirOwn)
{
    // What a recorder with the pattern run_1.csv leaves at a power failure: a file that waits, its list,
    // and the receipt of a report made of it.
    std::string const waiting = encipher("T;999999;\r\n");
    // A line of the list holds the size, the SHA-256 of the content and the name. The content is
    // what lets a recorder tell its own file from another one under that name; here it fits, so
    // nothing but the separate list protects the file.
    std::string const list = std::to_string(waiting.size()) + " " +
                             toolOutput({"sha256sum"}, waiting).substr(0, 64) + " run_1.csv\r\n";
    std::string const receipt = "~run_1_pdf_836ac9a5.tmp\r\nrun_1.csv\r\n"; // Its report is there.
    writeFile(path("run_1.csv"), waiting);
    writeFile(path("~run_1_csv_be140531.own"), list);
    writeFile(path("~run_1_csv_be140531.lst"), receipt);
    // The dash becomes an underscore in the scratch name, which is then the same for both
    // patterns. The eight digits after it differ, and they keep the lists apart.
    config.set("FileNamePattern", "run-1.csv");
    enableWithCounter();
    start();
    runSaves(2);
    EXPECT_THAT(files(), Contains("~run_1_csv_ff6e62de.own"));
    stop();

    // The files of the other recorder are all still there, and the one that records has removed
    // its own list after the report.
    EXPECT_THAT(files(),
                ElementsAre("run-1.pdf", "run_1.csv", "~run_1_csv_be140531.lst", "~run_1_csv_be140531.own"));
    EXPECT_EQ(content("~run_1_csv_be140531.own"), list);
    EXPECT_EQ(content("~run_1_csv_be140531.lst"), receipt);
}

TEST_F(Report, FileTypeChangesWithTheNextRecording)
{
    enableWithCounter();
    start();
    runSaves();
    // The change falls into a running recording. Both of its saves must still end in the one
    // report.
    config.set("Format/FileType", krDATA_FILE_TYPE_CSV);
    runSaves();
    stop();
    EXPECT_THAT(files(), ElementsAre("data.pdf"));
    EXPECT_EQ(reportedCounts(), counts(1, 400));

    start();
    // The same the other way round: the 200 rows stay a CSV file. The report beside it is from the
    // recording before.
    config.set("Format/FileType", krDATA_FILE_TYPE_PDF);
    runSaves();
    stop();
    EXPECT_THAT(files(), ElementsAre("data.csv", "data.pdf"));
    EXPECT_THAT(rows(), SizeIs(200));
}

TEST_F(Report, SnapshotBecomesAReportOrStaysACsvFile)
{
    config.set("AutoSave", false);
    recorder.Header = &keep(KrDataRecorderHeaderType{"Line 4", ""});
    enableWithCounter();
    start();
    plc.cycle();
    // The rows are still in the buffer, as no automatic save takes place. The report holds the row
    // of the cycle before and that of the cycle with the pulse, and the recording itself has
    // written no file yet.
    pulse(recorder.SnapShot);
    EXPECT_THAT(files(), ElementsAre("Exporteddata.pdf"));
    EXPECT_STREQ(recorder.Info.CurrentFileName, "Exporteddata.pdf");
    EXPECT_THAT(pdfPages(path("Exporteddata.pdf")),
                ElementsAre(ElementsAre("Line 4", "Timestamp gCount", "T 1", "T 2", "Page 1 of 1")));

    // A snapshot that cannot become a report is not lost: its rows stay in a CSV file under the
    // next free name, and the block shows the error.
    plc.withdraw(IPdfService::NAME);
    pulse(recorder.SnapShot);
    EXPECT_EQ(recorder.StatusID, krDATA_ERR_FILE_SYSTEM);
    EXPECT_THAT(files(), ElementsAre("Exporteddata.pdf", "Exporteddata_1.csv"));
}

TEST_F(Report, FailedDeletionIsAnsweredButNoReportIsCalledMissing)
{
    enableWithCounter();
    int leftBehind = 0;
    // Fails the first deletion, then the second, and so on. A fault that is still pending after a
    // recording was not met, so there are no further deletions and the loop ends.
    for (int call = 1; !device.isFaultPending() && !HasFailure(); ++call) {
        SCOPED_TRACE(call);
        std::size_t const earlier = plc.log().size();
        device.failCall(call, Host::FileCall::Delete);
        record(1);
        std::vector const log = plc.log();
        std::vector const events(log.begin() + static_cast<std::ptrdiff_t>(earlier), log.end());
        EXPECT_THAT(events, Not(Contains(Logged(REPORT_NOT_CREATED))));
        // Report and source stand side by side, so the deletion that failed was that of the
        // source. Value() merely asks and does not fail the test.
        if (Value(files(), IsSupersetOf({"data.csv", "data.pdf"}))) {
            ++leftBehind;
            EXPECT_EQ(recorder.StatusID, krDATA_ERR_FILE_SYSTEM);
            EXPECT_THAT(events, Contains(Logged(krDATA_ERR_FILE_SYSTEM, ElementsAre("data.csv"))));
        }

        acknowledge();
        EXPECT_FALSE(recorder.Error);
        EXPECT_THAT(files(), ElementsAre("data.pdf"));
        // The report was complete before. Making up for the deletion must not report its rows a
        // second time.
        EXPECT_EQ(reportedCounts(), counts(1, samples));
        removeFiles();
    }
    // One deletion of the recording concerns the source; the failure of another does not leave
    // this picture.
    EXPECT_EQ(leftBehind, 1);
}

TEST_F(Report, FailedFileCallThatShowsLeavesAnErrorInTheLog)
{
    using Host::FileCall;
    constexpr Status FAILED{Host::DEVICE_FAILED}; // As the log gives a failure of the runtime.
    // What each failure of such a call that shows leaves in the log; each file listed is named by one.
    // Any other failure that shows leaves an error caused by it.
    struct Told {
        bool snapshot;
        FileCall kind;
        Status word;
        std::vector<Matcher<std::string const&>> files; ///< Empty where the event names none.
    };
    Told const told[] = {
        {false, FileCall::Open, REPORT_NOT_CREATED, {}},
        {false, FileCall::Read, REPORT_NOT_CREATED, {}},
        {false,
         FileCall::Delete,
         krDATA_ERR_FILE_SYSTEM,
         {Eq("data.csv"), Eq("~data_csv_803d8eb0.lst"), Eq(INTERMEDIATE_LEDGER)}},
        {true, FileCall::Open, REPORT_NOT_CREATED, {}},
        {true, FileCall::Read, REPORT_NOT_CREATED, {}},
        {true, FileCall::Delete, krDATA_ERR_FILE_SYSTEM, {MatchesRegex("Exporteddata(_[0-9]+)?\\.csv")}},
    };
    // The least that is asked of any failure: a negative status with the failure of the device as
    // its cause.
    Matcher<Host::LogEntry const&> const anError =
        AllOf(Field(&Host::LogEntry::status, Truly([](Status status) { return status.isNegative(); })),
              Field(&Host::LogEntry::cause, FAILED));

    config.set("AutoSave", false);
    enableWithCounter();
    for (bool const snapshot : {false, true}) {
        // Runs until a failure of the recording, or of the snapshot, would show.
        auto const run = [&] {
            start();
            plc.cycle();
            if (snapshot)
                pulse(recorder.SnapShot);
            else
                stop();
        };
        // The device is repaired first, so that the rest of the recording and the repeated job can
        // succeed and the next pass starts without files.
        auto const settle = [&] {
            device.repair();
            if (snapshot)
                stop();
            acknowledge();
            removeFiles();
        };
        for (FileCall const kind :
             {FileCall::Open, FileCall::Create, FileCall::Read, FileCall::Write, FileCall::Close,
              FileCall::Delete, FileCall::Rename, FileCall::Info, FileCall::Directory}) {
            SCOPED_TRACE(snapshot ? "snapshot" : "recording");
            SCOPED_TRACE(static_cast<int>(kind));
            auto const* const row = std::find_if(std::begin(told), std::end(told), [&](Told const& known) {
                return known.snapshot == snapshot && known.kind == kind;
            });
            bool const isTold = row != std::end(told);
            // Takes the strictest form that the table allows: any error without a row, the word
            // alone where the row names no file, and the word with one of its files otherwise.
            Matcher<Host::LogEntry const&> const expected =
                !isTold              ? anError
                : row->files.empty() ? Logged(row->word, _, FAILED)
                                     : Logged(row->word, ElementsAre(AnyOfArray(row->files)), FAILED);
            // One counter for each file of the row. Without a row it is empty, so that the loop
            // over it below does not use the pointer to the end of the table.
            std::vector<int> named(isTold ? row->files.size() : 0);
            int shown = 0;
            run(); // The first save reads what an earlier recording may have left.
            settle();
            for (int call = 1;; ++call) {
                SCOPED_TRACE(call);
                ASSERT_LT(call, 100);
                std::size_t const earlier = plc.log().size();
                device.failCall(call, kind);
                run();
                // Read before settle() repairs the device. A fault that is still pending means
                // that the run makes fewer calls of this kind, and the search ends after this
                // pass.
                bool const pending = device.isFaultPending();
                std::vector const log = plc.log();
                std::vector const events(log.begin() + static_cast<std::ptrdiff_t>(earlier), log.end());
                if (recorder.Error) {
                    ++shown;
                    EXPECT_EQ(recorder.StatusID, krDATA_ERR_FILE_SYSTEM);
                    EXPECT_THAT(events, AllOf(Contains(anError), Contains(expected)));
                    if (!named.empty()) { // The report is there.
                        EXPECT_THAT(events, Not(Contains(Logged(REPORT_NOT_CREATED))));
                    }
                    // Counts how often each file was named. It is enough that each one shows up at
                    // some failing call; which one it is depends on the call.
                    for (std::size_t file = 0; file < named.size(); ++file)
                        named[file] +=
                            Value(events, Contains(Logged(row->word, ElementsAre(row->files[file]))));
                }
                settle();
                if (pending)
                    break;
            }
            if (isTold) {
                // Without this, a kind of call whose failures no longer show would pass unnoticed.
                EXPECT_GT(shown, 0);
                EXPECT_THAT(named, Each(Gt(0)));
            }
        }
    }
}

TEST_F(Report, FailedFileCallAfterAPowerFailureLeavesAnErrorInTheLog)
{
    using Host::FileCall;
    config.set("MaxFileSize", 1);
    enableWithCounter();
    for (bool const snapshot : {false, true}) {
        for (FileCall const kind :
             {FileCall::Open, FileCall::Create, FileCall::Read, FileCall::Write, FileCall::Close,
              FileCall::Delete, FileCall::Rename, FileCall::Info, FileCall::Directory}) {
            int shown = 0;
            for (int call = 1;; ++call) {
                SCOPED_TRACE(testing::Message() << (snapshot ? "snapshot" : "recording") << ", kind "
                                                << static_cast<int>(kind) << ", call " << call);
                ASSERT_LT(call, 100);
                // Reports and intermediate files before the cut, so that the restart has them to take up.
                start();
                runSaves(2);
                failPower();
                std::size_t const earlier = plc.log().size();
                // Set before the restart, so that the calls with which the recorder takes up its
                // old files count too.
                device.failCall(call, kind);
                restart();
                start();
                if (snapshot)
                    pulse(recorder.SnapShot);
                plc.runFor(3s);
                stop();
                // Gives work that goes on after the stop the time to meet the fault or to show its
                // error.
                plc.runFor(3s);
                bool const pending = device.isFaultPending();
                if (recorder.Error) {
                    ++shown;
                    std::vector const log = plc.log();
                    EXPECT_THAT(std::vector(log.begin() + static_cast<std::ptrdiff_t>(earlier), log.end()),
                                Contains(Field(&Host::LogEntry::status,
                                               Truly([](Status status) { return status.isError(); }))));
                }
                device.repair();
                acknowledge();
                stop();
                removeFiles();
                if (pending)
                    break;
            }
            // For listing the directory at least one failure has to show. For the other kinds it
            // is enough that an error that shows is also in the log.
            if (kind == FileCall::Directory) {
                EXPECT_GT(shown, 0);
            }
        }
    }
}

TEST_F(Report, ReceiptTakesOnlyNamesThatTheRecorderCouldHaveMade)
{
    // Copies of an intermediate file of the recorder, under names that its pattern cannot give.
    Lines const strangers{"USB1:keep", "Z1:keep", "otherrec.csv", "data_05.csv", "../outside.csv"};
    enableWithCounter();
    // The report's draft is gone: the first says nothing of this recorder, the second tells that its
    // report is there.
    for (std::string const draft : {"~data_csv_803d8eb0.tmp", "~data_pdf_d1d73fd2.tmp"}) {
        SCOPED_TRACE(draft);
        start();
        runSaves();
        failPower();
        // The copies have content that the recorder itself has enciphered, so a check of the
        // content would accept them and the name has to decide.
        std::string const intermediate = readFile(path("data.csv"));
        // The first line of a receipt names the draft of the report, the lines after it the
        // sources that may go once the report is there.
        std::string receipt = draft + "\r\n";
        for (std::string const& name : strangers) {
            writeFile(path(name), intermediate);
            receipt += name + "\r\n";
        }
        writeFile(path("~data_csv_803d8eb0.lst"), receipt);
        std::size_t const earlier = plc.log().size();
        restart();
        record(1);

        // What the recorder passes over is a warning in the log and does not disturb the block.
        EXPECT_EQ(recorder.StatusID, 0);
        for (std::string const& name : strangers) {
            EXPECT_EQ(readFile(path(name)), intermediate) << name;
            std::filesystem::remove(path(name));
        }
        EXPECT_THAT(files(), ElementsAre("data.pdf"));
        std::vector const log = plc.log();
        std::vector const since(log.begin() + static_cast<std::ptrdiff_t>(earlier), log.end());
        // A draft that is not the recorder's own makes it leave the whole receipt, with one
        // warning that names the draft. With its own draft each name is judged by itself, and each
        // stranger gets a warning.
        if (draft == "~data_csv_803d8eb0.tmp")
            EXPECT_THAT(since, Contains(Logged(PASSED_OVER, ElementsAre("~data_csv_803d8eb0.lst", draft))));
        else
            for (std::string const& name : strangers)
                EXPECT_THAT(since,
                            Contains(Logged(PASSED_OVER, ElementsAre("~data_csv_803d8eb0.lst", name))));
        stop();
        removeFiles();
    }
}

TEST_F(Report, ReceiptTakesUpNamesWithTheColonsOfTimes)
{
    // %T puts colons into the name. A check that takes each colon for the end of a device name
    // would refuse the recorder's own files.
    config.set("FileNamePattern", "Log%T.csv");
    plc.clock().setDate(Host::Clock::FIRST_DATE + 8h);
    enableWithCounter();
    start();
    runSaves();
    failPower();
    Lines const reported = files();
    ASSERT_THAT(reported, ElementsAre(MatchesRegex("Log08:00:0[0-9]\\.csv"), "~Log_T_csv_ac73d250.own"));
    // Written by hand as if the report of this file were finished: there is no draft under the
    // name in the first line, so the source counts as reported and has to be deleted.
    writeFile(path("~Log_T_csv_ac73d250.lst"), "~Log_T_pdf_0c48d363.tmp\r\n" + reported[0] + "\r\n");
    restart();
    record(1);

    EXPECT_EQ(recorder.StatusID, 0);
    Lines const reports = files();
    ASSERT_THAT(reports, ElementsAre(MatchesRegex("Log08:00:0[0-9]\\.pdf")));
    // The first row went with its source, since the receipt said that it was reported. The rows
    // after it are there, so the recording itself has gone on.
    EXPECT_THAT(pdfPages(path(reports[0])).at(0), AllOf(Not(Contains("T 1")), Contains(StartsWith("T "))));
}

TEST_F(Report, CellThatHoldsTheSeparatorOrAQuoteStandsUnderItsTitle)
{
    std::strcpy(variable<char[12]>("gNote"), "a;b");
    std::strcpy(variable<char[12]>("gQuote"), "say \"hi\"");
    char* const last = variable<char[12]>("gLast");
    std::strcpy(last, "z");
    config.set("AutoSave", false);
    enableWithCounter();
    registerPv("gNote");
    registerPv("gQuote", "", "q;r"); // A title that holds the separator too.
    registerPv("gLast");
    record(1);
    // The second recording makes the snapshot, so that both ways to a report are checked against
    // the same cells.
    start();
    plc.cycle();
    pulse(recorder.SnapShot);
    stop();

    for (auto const* report : {"data.pdf", "Exporteddata.pdf"}) {
        SCOPED_TRACE(report);
        EXPECT_THAT(pdfPages(path(report)).at(0),
                    IsSupersetOf({"Timestamp gCount gNote q;r gLast", "T 1 a;b say \"hi\" z"}));
        // The cells are compared by place and not by text, as the text would read the same if each
        // had slipped by a column. The cell after them, z, must stand right too.
        EXPECT_EQ(leftEdge(path(report), "a;b"), leftEdge(path(report), "gNote"));
        EXPECT_EQ(leftEdge(path(report), "say"), leftEdge(path(report), "q;r"));
        EXPECT_EQ(leftEdge(path(report), "z"), leftEdge(path(report), "gLast"));
    }

    // The record file stays as it always was, also after reports.
    config.set("Format/FileType", krDATA_FILE_TYPE_CSV);
    record(1);
    EXPECT_THAT(content("data.csv"), HasSubstr("Timestamp;gCount;gNote;q;r;gLast;\r\nT;1;a;b;say \"hi\";z;"));

    // And a report after records.
    config.set("Format/FileType", krDATA_FILE_TYPE_PDF);
    record(1);
    EXPECT_EQ(leftEdge(path("data_2.pdf"), "say"), leftEdge(path("data_2.pdf"), "q;r"));

    // A cell that ends in the beginning of a longer separator.
    std::strcpy(last, "y;");
    // The cell y; and the separator after it give three semicolons in a row. A split at the first
    // two would leave the cell as y and move a semicolon into the next one.
    config.set("ColumnSeparator", ";;");
    record(1);
    EXPECT_THAT(pdfPages(path("data_3.pdf")).at(0), Contains("T 1 a;b say \"hi\" y;"));
    EXPECT_EQ(leftEdge(path("data_3.pdf"), "y;"), leftEdge(path("data_3.pdf"), "gLast"));

    // Without a separator there is nothing to split at, so the row is shown as one text with its
    // cells run together.
    config.set("ColumnSeparator", "");
    record(1);
    EXPECT_THAT(pdfPages(path("data_4.pdf")).at(0), Contains("T1a;bsay \"hi\"y;"));
}

} // namespace
} // namespace kora::Test
