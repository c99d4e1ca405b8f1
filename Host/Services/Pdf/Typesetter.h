#pragma once

#include "Host/Services/Pdf/Content.h"
#include "Host/Services/Pdf/Typeface.h"

namespace kora::Host::Printing {

// All lengths are in points.

struct Column {
    std::size_t index = 0; ///< In its table.
    float width = 0;
    bool rightAligned = false;
};

/// Columns that stand side by side on a page.
struct Band {
    std::vector<Column> columns;
    float fontSize = 0;
};

/// What cannot be split between two pages: a line of text, a rule or a picture.
struct Line {
    float height = 0;
    Glyphs glyphs{};
    float fontSize = 0;
    float ruleWidth = 0;
    HPDF_Image image = nullptr;
    float width = 0; ///< Of the text or the picture.
};

/// The lines of a row's cells, for each column of a band.
struct SetRow {
    std::vector<std::vector<Line>> cells;

    float height() const;
    bool isEmpty() const;
    /// Takes so many lines off the top of each cell as fit into `room`, and at least one.
    SetRow takeTop(float room);
};

/// Fits tables into the width of a page, so that no cell is cut off.
class Typesetter {
public:
    static constexpr float FONT_SIZE = 9;

    Typesetter(HPDF_Doc document, std::int32_t font, float pageWidth);

    HPDF_Font font() const { return typeface_.font(); }

    /// All columns, as wide as their weights say.
    Band divideByWeight(Table const& table) const;
    /// Columns as wide as their text, in a smaller font if that keeps them together. Otherwise they go
    /// on in further bands, each of which repeats the first column.
    std::vector<Band> divideByContent(Table const& table);

    /// Breaks the text of the cells into lines. `scale` shrinks all of it.
    SetRow setRow(Table const& table, std::size_t row, Band const& band, float scale = 1);
    Line setText(std::string_view text, float fontSize);

private:
    /// What the texts of a column need at a font size of one point.
    struct Demand {
        float least = 0; ///< With its title in several lines.
        float most = 0;
        bool numeric = true;
    };

    std::vector<Demand> measure_(Table const& table);
    void spreadOut_(Band& band, Table const& table, std::vector<Demand> const& demands) const;
    Line setPicture_(Picture const& picture, float width, float scale);

    HPDF_Doc document_;
    Typeface typeface_;
    float pageWidth_;
    std::unordered_map<Picture const*, HPDF_Image> images_;
};

} // namespace kora::Host::Printing
