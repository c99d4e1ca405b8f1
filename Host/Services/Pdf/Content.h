/// What a document says, before it is laid out.
#pragma once

#include "Platform/Services/IPdfService.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kora::Host::Printing {

/// Three bytes a pixel, row by row.
struct Picture {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> pixels;
};

struct Paragraph {
    std::string text; ///< UTF-8, or meant to be.
    Pdf::TextStyle style = Pdf::TextStyle::Normal;
    float ruleWidth = 0; ///< Of a line below it.

    bool isBlank() const { return text.empty() && ruleWidth == 0; }
};

struct Cell {
    std::vector<Paragraph> paragraphs;
    std::vector<Picture> pictures; ///< At the right edge, below the text.
};

/// May have fewer cells than its table has columns.
using Row = std::vector<Cell>;

/// Text outside of any table is a table too: one cell, without lines.
struct Table {
    std::vector<float> weights{1}; ///< One for each column.
    float frameWidth = 0;
    float gridWidth = 0;
    std::size_t titleRows = 0;
    float padding = 0; ///< Above and below the text of a cell, in points.
    std::vector<Row> rows;

    /// Without lines, text keeps to the margin of the page.
    float sidePadding() const { return frameWidth > 0 || gridWidth > 0 ? 2 * padding : 0; }
};

struct Content {
    std::vector<Table> header;
    std::vector<Table> body;
};

} // namespace kora::Host::Printing
