/*
 * Writes reports through the PDF service and reads them back with external tools, so what is
 * checked is the finished file and not the calls. A test calls begin, which opens a new document
 * and its header, then adds tables or passwords, then calls save. The fixture is itself the output
 * stream: save hands it to the document, whose bytes it collects and writes to one scratch path.
 * The tests then read that path as page lines, as word boxes or through the tools' listings.
 */
#include "Platform/Services/IPdfService.h"
#include "tests/Support/Pdf.h"
#include "tests/Support/PlcTest.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>

namespace kora::Test {
namespace {

using namespace testing;
using Cells = std::vector<std::string>;

class PdfService : public PlcTest, Storage::IOutStream {
protected:
    void begin(Pdf::DocumentOptions const& options = {}, std::string const& header = "Head",
               char const* icon = "")
    {
        document = plc.service<IPdfService>().createDocument(options, 0);
        document->beginHeader();
        add(header);
        document->addImage({.name = icon}, Pdf::Alignment::Right);
        document->endHeader();
    }

    /// As the recorder does it: with one more cell in each row, and without an end.
    void addTable(std::vector<Cells> const& rows)
    {
        // The first row alone sets the number of columns; a later row may hold more cells than
        // there are widths.
        std::vector const widths(rows.front().size(), 100.0F);
        document->beginTable({widths.data(), static_cast<std::uint32_t>(widths.size()), 1, 1, 1, 2});
        for (Cells const& row : rows) {
            for (std::string const& cell : row) {
                add(cell);
                document->nextCell();
            }
            document->nextCell();
            document->endRow();
        }
    }

    void save()
    {
        // Since write appends, a second save in the same test would otherwise put two documents
        // into one file.
        bytes_.clear();
        // A failed assertion leaves only this method: the caller goes on and reads the file of the
        // save before, if there was one.
        ASSERT_EQ(document->save(*this), Status{});
        writeFile(file, bytes_);
    }

    /// How often each word stands in the file. None may leave its page or touch another.
    std::map<std::string, int> words() const
    {
        struct Box {
            float left, top, right, bottom;
        };
        std::map<std::string, int> found;
        std::vector<Box> boxes;
        Box page{};
        std::istringstream lines(toolOutput({"pdftotext", "-bbox", file, "-"}));
        for (std::string line; std::getline(lines, line);) {
            // A page line matches both numbers and starts a new page. Boxes are compared within a
            // page only, so those of the last one are dropped.
            if (std::sscanf(line.c_str(), " <page width=\"%f\" height=\"%f\"", &page.right, &page.bottom) ==
                2)
                boxes.clear();
            Box box{};
            // The format reads at most 399 characters, which leaves one for the terminating null;
            // a longer word would be counted under its first 399.
            char word[400];
            if (std::sscanf(line.c_str(), R"( <word xMin="%f" yMin="%f" xMax="%f" yMax="%f">%399[^<])",
                            &box.left, &box.top, &box.right, &box.bottom, word) != 5)
                continue;
            auto const touches = [&](Box const& other) {
                // Strict comparisons let neighbours share an edge: a box from 10 to 20 does not
                // touch one from 20 to 30.
                return box.left < other.right && other.left < box.right && box.top < other.bottom &&
                       other.top < box.bottom;
            };
            EXPECT_TRUE(box.left > 20 && box.top > 10 && box.right < page.right - 20 &&
                        box.bottom < page.bottom - 10)
                << line;
            // Must come before push_back, or the box would be found to touch itself.
            EXPECT_TRUE(std::none_of(boxes.begin(), boxes.end(), touches)) << line;
            boxes.push_back(box);
            ++found[word];
        }
        return found;
    }

    Pelon::Pointer<Pdf::DocStream> document;
    std::string const file = scratch.path() / "report.pdf";

private:
    void add(std::string const& text)
    {
        document->addText(text.data(), static_cast<std::uint32_t>(text.size()));
    }

    Status write(void const* data, std::uint32_t length) override
    {
        bytes_.append(static_cast<char const*>(data), length);
        return {};
    }

    Status flush() override { return {}; }

    std::string bytes_;
};

TEST_F(PdfService, EveryCellOfAWideTableStandsOnceOnEveryPaper)
{
    constexpr int ROWS = 70;
    constexpr int COLUMNS = 40;
    std::vector<Cells> rows(ROWS + 1);
    // Values are unique because there are fewer than 1000 columns: row 12, column 7 gives 12007.
    // Titles end in 0 to 39 and so never collide with the values, which start at 1000.
    for (int row = 0; row <= ROWS; ++row)
        for (int column = 0; column < COLUMNS; ++column)
            rows[row].push_back((row == 0 ? "Title of zone " : "") + std::to_string(row * 1000 + column));

    // Each value of each option, and one beyond.
    char const* const SIZES[] = {"595.28 x 841.89",  "612 x 792",       "1008 x 612",
                                 "841.89 x 1190.55", "595.28 x 841.89", "595.28 x 419.53",
                                 "708.66 x 1000.63", "498.9 x 708.66",  "841.89 x 595.28"};
    // One loop steps through all the options together instead of trying every combination: format
    // 7 goes with font 1, margin 2 and direction 1.
    for (int format = 0; format < std::ssize(SIZES); ++format) {
        SCOPED_TRACE(format);
        begin({.font = format % 3,
               .pageFormat = format,
               .pageMargin = format % 5,
               .pageDirection = format % 3});
        addTable(rows);
        save();
        EXPECT_THAT(toolOutput({"pdfinfo", file}), HasSubstr(SIZES[format]));

        auto const pages = pdfPages(file);
        for (std::size_t page = 0; page < pages.size(); ++page) {
            EXPECT_EQ(pages[page].front(), "Head");
            EXPECT_THAT(pages[page][1], StartsWith("Title"));
            // The footer names the columns out of 40 and then the page, so the second of six pages
            // ends in " of 40 Page 2 of 6".
            EXPECT_THAT(pages[page].back(), EndsWith(" of 40 Page " + std::to_string(page + 1) + " of " +
                                                     std::to_string(pages.size())));
        }
        auto found = words();
        EXPECT_GT(found["1000"], 1); // The first column is repeated.
        for (int row = 1; row <= ROWS; ++row) {
            // Every row must repeat its first cell as often as row 1 does, or some part of the
            // table would lack its row labels. ASSERT stops at the first bad cell instead of
            // reporting up to 2800.
            ASSERT_EQ(found[rows[row][0]], found["1000"]);
            for (int column = 1; column < COLUMNS; ++column)
                ASSERT_EQ(found[rows[row][column]], 1) << rows[row][column];
        }
    }
}

TEST_F(PdfService, TextLargerThanAPageIsBrokenAndAHugeHeaderShrunk)
{
    std::string header;
    for (int line = 0; line < 40; ++line)
        header += "head\r\n";
    std::string text;
    for (int word = 0; word < 600; ++word)
        text += "word ";
    begin({.pageFormat = 5, .pageMargin = 3, .pageDirection = 2}, header);
    // The title takes 500 characters, which is 100 words, and the cell below it 600 words. The 300
    // letters without a space can only be broken inside the word, and "surplus" is a third cell in
    // a table of two columns.
    addTable({{"Time", text.substr(0, 500)}, {"first", text}, {std::string(300, 'x'), "last", "surplus"}});
    save();

    auto const pages = static_cast<int>(pdfPages(file).size());
    auto found = words();
    EXPECT_EQ(found["head"], 40 * pages);
    EXPECT_EQ(found["last"], 1);
    EXPECT_EQ(found["surplus"], 1);
    // The cell gives 600 words and each showing of the title 100 more, so the sum is a multiple of
    // 100 and at least 700. A word lost at a break would spoil the remainder.
    EXPECT_EQ(found["word"] % 100, 0);
    EXPECT_GE(found["word"], 700);
    std::size_t letters = 0;
    for (auto const& [word, count] : found)
        letters += word.starts_with('x') ? word.size() * count : 0;
    // The pieces of the long word are added up by length. Its column is repeated like that of
    // "first", so each repetition must bring all 300 letters.
    EXPECT_EQ(letters, 300U * found["first"]);
}

TEST_F(PdfService, EachFontShowsItsScriptAndSpellsOutTheRest)
{
    // The index is the font number. The last entry lies beyond the known fonts and expects
    // Courier.
    std::pair<char const*, char const*> const FONTS[] = {
        {"Courier", "€"},       {"Helvetica", "ß"},     {"Times-Roman", "é"},  {"SimSun", "温度"},
        {"SimHei", "炉"},       {"MingLiU", "溫度"},    {"MS-Mincho", "温度"}, {"MS-Gothic", "パン"},
        {"MS-PMincho", "温度"}, {"MS-PGothic", "パン"}, {"DotumChe", "온도"},  {"Dotum", "온도"},
        {"BatangChe", "빵"},    {"Batang", "빵"},       {"Courier", "unknown"}};
    for (int font = 0; font < std::ssize(FONTS); ++font) {
        auto const [name, text] = FONTS[font];
        SCOPED_TRACE(name);
        begin({.font = font});
        // Brackets and the backslash have a meaning in PDF strings and must come out unchanged. A
        // character the font lacks and a control character are spelled as code points, while the
        // cut sequence E2 82 and the invalid byte FF are spelled byte by byte.
        addTable({{text}, {text}, {"°C (\\) \U0001F35E \x1D \xE2\x82 \xFF"}});
        save();
        EXPECT_THAT(
            pdfPages(file).at(0),
            ElementsAre("Head", text, text, "°C (\\) <U+1F35E> <U+001D> <E2><82> <FF>", "Page 1 of 1"));
        // The line break and the space enclose the whole name, so that Dotum is not satisfied by
        // DotumChe.
        EXPECT_THAT(toolOutput({"pdffonts", file}), HasSubstr("\n" + std::string(name) + " "));
    }
}

TEST_F(PdfService, PasswordsProtectWith128Bits)
{
    for (auto const& [owner, user] :
         {std::pair{"", "user"}, {"owner", "user"}, {"same", "same"}, {"owner", ""}}) {
        SCOPED_TRACE(std::string(owner) + "/" + user);
        begin();
        document->setPasswords(owner, user, 0);
        save();
        EXPECT_THAT(pdfPages(file, user).at(0), Contains("Head"));
        EXPECT_THAT(readFile(file), AllOf(HasSubstr("/R 3"), HasSubstr("/Length 128")));
        EXPECT_EQ(runTool({"qpdf", "--check", file}).exitCode == 0, *user == '\0');
        // The word "owner" must open the file only where it was set as the owner password; with
        // "same" for both it has to fail.
        EXPECT_EQ(runTool({"qpdf", "--check", "--password=owner", file}).exitCode == 0,
                  std::string(owner) == "owner");
    }
}

TEST_F(PdfService, IconIsShownOrLeftOut)
{
    begin();
    save();
    std::filesystem::path const folder = plc.device("Icons").directory();
    // The report just saved serves as the picture: its first page at 5 dots per inch. With
    // -singlefile the tool adds no page number, so the name is icon.png.
    toolOutput({"pdftoppm", "-png", "-singlefile", "-r", "5", file, folder / "icon"});
    std::string const icon = readFile(folder / "icon.png");
    // A PNG ends with a chunk of 12 bytes, so cutting 30 also damages the chunk before it.
    writeFile(folder / "cut.png", icon.substr(0, icon.size() - 30));
    writeFile(folder / "text.png", "no picture");

    std::string const byPath = folder / "icon.png";
    for (std::string const name : {"Icons:icon.png", byPath.c_str(), "Icons:cut.png", "Icons:text.png",
                                   "Icons:none.png", "Icons:", "Icons:../Icons/icon.png"}) {
        begin({}, "Head", name.c_str());
        save();
        EXPECT_THAT(pdfPages(file).at(0), Contains("Head"));
        bool const shown = toolOutput({"pdfimages", "-list", file}).find("rgb") != std::string::npos;
        // A picture is found by device name or by full path. The last name would lead back to the
        // same file but climbs out of the device's folder, and is left out. The header must appear
        // in every case.
        EXPECT_EQ(shown, name == "Icons:icon.png" || name == byPath) << name;
    }
}

} // namespace
} // namespace kora::Test
