/*
 * Lays out the text of a CSV record file as a PDF document: a page header, then one table with the
 * titles and the rows. `createPdf` obtains the document from the PDF service, sets its passwords,
 * has `defineHeader` and `addDataTable` fill it and saves it to the stream at the end. `CsvParser`
 * splits the text, first into lines and then into cells.
 */
#include "JxData/Files/Report/CreatePdf.h"

#include "JxCmp/Service/Com.h"
#include "JxCmp/Text/TextSystem.h"
#include "JxData/Files/Report/CsvParser.h"
#include "JxData/Files/Report/PvFormat.h"
#include "JxData/StatusWords.h"
#include "JxData/Values/TextFormat.h"
#include "Platform/Services/IPdfService.h"

#include <algorithm>
#include <vector>

namespace kora::KrData {
namespace {

constexpr float DATA_COLUMN_WIDTH = 100;
constexpr float HEADER_COLUMN_WIDTHS[] = {70, 30};
constexpr Pdf::TableDescription HEADER_TABLE{.columnWidths = HEADER_COLUMN_WIDTHS,
                                             .columnCount = std::size(HEADER_COLUMN_WIDTHS),
                                             .frameWidth = 0,
                                             .gridWidth = 0,
                                             .titleRows = 0,
                                             .padding = 1};
constexpr float RULE_WIDTH = 1;

void addText(Pdf::DocStream& document, llvm::StringRef text)
{
    document.addText(text.data(), static_cast<std::uint32_t>(text.size()));
}

void addUserDefinedHeader(Pdf::DocStream& document, RecorderConfiguration const& config)
{
    TextOptions options;
    options.setLanguage(config.language());
    TextSystem const texts(options);

    // A table of two columns without lines: all header rows go into the first cell, one below the
    // other, and the icon into the second.
    document.beginTable(HEADER_TABLE);
    for (HeaderRow const& row : config.rows()) {
        std::string localized;
        texts.formatText(PvFormat::formatText(row.text, config), localized);
        addText(document, localized);
        if (row.horizontalRule)
            document.addLine(RULE_WIDTH);
        document.newLine();
    }
    document.nextCell();
    document.addImage({.name = config.headerIcon().c_str()}, Pdf::Alignment::Right);
    document.endTable();
}

void defineHeader(Pdf::DocStream& document, llvm::StringRef header, RecorderConfiguration const& config)
{
    document.beginHeader();
    if (!config.headerTitle().empty()) {
        document.setTextStyle(Pdf::TextStyle::Title);
        addText(document, config.headerTitle());
        document.setTextStyle(Pdf::TextStyle::Normal);
        document.newLine();
    }
    if (config.headerType() == HeaderType::Standard) {
        // The first line of the header only names the separator for programs that read the CSV
        // file, so the report leaves it out.
        llvm::StringRef nameAndDescription = header.split(LINE_END).second;
        nameAndDescription.consume_back("\n");
        addText(document, nameAndDescription);
    } else {
        addUserDefinedHeader(document, config);
    }
    document.endHeader();
}

// Titles and rows may hold quoted cells.

std::size_t cellCount(llvm::StringRef line, llvm::StringRef separator)
{
    // Counts the pieces that a separator ends, and not what follows the last one: "a;b;" has 2
    // cells with ";", but "a;b" has 1.
    CsvParser cells(line, separator, CsvParser::Quotes::Read);
    std::size_t count = 0;
    while (cells.next())
        ++count;
    return count;
}

/// The last cell holds what follows the last separator: nothing, unless the line was written with another.
void addRow(Pdf::DocStream& document, llvm::StringRef line, llvm::StringRef separator)
{
    CsvParser cells(line, separator, CsvParser::Quotes::Read);
    while (auto const cell = cells.next()) {
        // An unquoted cell is a view of the line, but a quoted one lives in the parser's buffer,
        // so it is added before the next is read.
        addText(document, *cell);
        document.nextCell();
    }
    addText(document, cells.rest());
    document.nextCell();
    document.endRow();
}

void addDataTable(Pdf::DocStream& document, RecordText const& text, llvm::StringRef separator)
{
    // Cuts off the line end that closes the titles. Where there is none, `rsplit` gives the whole
    // text.
    llvm::StringRef const titles = text.descriptions.rsplit(LINE_END).first;
    // The first row decides on the number of columns, and the titles do so only when there are no
    // rows.
    std::size_t const columns =
        cellCount(text.rows.empty() ? titles : text.rows.split(LINE_END).first, separator);
    // A line written with another separator counts 0 cells. It still gets one column, in which
    // `addRow` puts the whole line as its rest.
    std::vector const widths(std::max<std::size_t>(columns, 1), DATA_COLUMN_WIDTH);
    document.beginTable({.columnWidths = widths.data(),
                         .columnCount = static_cast<std::uint32_t>(widths.size()),
                         .frameWidth = RULE_WIDTH,
                         .gridWidth = RULE_WIDTH,
                         .titleRows = 1,
                         .padding = 2});

    // Must be the first row added, as `titleRows` makes one row the title.
    addRow(document, titles, separator);
    // Quote marks stay in the lines for `addRow` to read. A row counts only if a line end closes
    // it, as what `rest` would give is not added.
    CsvParser lines(text.rows, LINE_END);
    while (auto const line = lines.next())
        addRow(document, *line, separator);
}

} // namespace

Status createPdf(RecordText const& text, RecorderConfiguration const& config, Storage::IOutStream& file)
{
    Pdf::DocumentOptions const options{.font = config.font(),
                                       .pageFormat = config.pageFormat(),
                                       .pageMargin = config.pageMargin(),
                                       .pageDirection = config.pageDirection()};
    auto const service = getGlobalService<IPdfService>();
    auto const document = service ? service->createDocument(options, 0) : nullptr;
    if (!document)
        return REPORT_NOT_CREATED;

    // One password is enough for both to be set, the other then being passed on empty.
    if (!config.ownerPassword().empty() || !config.userPassword().empty())
        document->setPasswords(config.ownerPassword().c_str(), config.userPassword().c_str(), 0);
    defineHeader(*document, text.header, config);
    addDataTable(*document, text, config.columnSeparator());
    // Nothing is written to `file` before this, so it is untouched when no document could be made.
    return document->save(file);
}

} // namespace kora::KrData
