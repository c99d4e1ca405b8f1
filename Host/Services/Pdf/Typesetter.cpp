/*
 * Divides tables into columns that fit the page and breaks their cells into lines. A caller gets
 * bands from `divideByWeight` or `divideByContent` and passes each to `setRow`; `SetRow::takeTop`
 * then cuts a row where a page ends. Texts are measured at a size of one point, so that one
 * measurement serves every font size that is tried. All text passes through one typeface, and each
 * picture's image is kept for further use.
 */
#include "Host/Services/Pdf/Typesetter.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <span>

namespace kora::Host::Printing {
namespace {

constexpr float SMALLEST_FONT_SIZE = 6.5F;
// Used once the table has to be split anyway, when the smallest size would gain nothing.
constexpr float BAND_FONT_SIZE = 8;
constexpr float FONT_SIZE_STEP = 0.5F;
constexpr float TITLE_MAGNIFICATION = 1.7F;
constexpr float LINE_SPACING = 1.25F;
constexpr float RULE_HEIGHT = 5;
constexpr float PICTURE_HEIGHT = 48;
/// The share of the page at which a column rather breaks its text. Two of them fit side by side.
constexpr float WIDEST_COLUMN = 0.45F;
// A title may wrap, so its column need only be a third as wide as the title, but no narrower than
// its longest word.
constexpr float LINES_PER_TITLE = 3;
/// Keeps rounding from breaking a line that was measured to fit.
constexpr float TOLERANCE = 0.05F;

template <class Range, class Value>
float sumOf(Range const& range, Value value)
{
    return std::transform_reduce(range.begin(), range.end(), 0.0F, std::plus{},
                                 [&](auto const& item) { return std::invoke(value, item); });
}

// Spaces end a word and do not count towards its width.
float widestWord(Glyphs const& glyphs)
{
    float widest = 0;
    float word = 0;
    for (Glyph const& glyph : glyphs) {
        word = glyph.isSpace() ? 0 : word + glyph.width;
        widest = std::max(widest, word);
    }
    return widest;
}

Line lineOf(std::span<Glyph const> glyphs, float fontSize)
{
    return {.height = fontSize * LINE_SPACING,
            .glyphs = {glyphs.begin(), glyphs.end()},
            .fontSize = fontSize,
            .width = sumOf(glyphs, &Glyph::width) * fontSize};
}

/// Breaks at a space where there is one, and else within a word.
void breakIntoLines(std::span<Glyph const> glyphs, float fontSize, float width, std::vector<Line>& lines)
{
    // The body runs at least once, so an empty paragraph still takes up a line of its height.
    do {
        std::size_t fitting = 0;
        std::size_t lastSpace = 0;
        for (float used = 0; fitting < glyphs.size(); ++fitting) {
            // The space is noted before the width is tested, so a word that just fills the line
            // can still end at the space behind it.
            if (glyphs[fitting].isSpace())
                lastSpace = fitting;
            used += glyphs[fitting].width * fontSize;
            // The first glyph is accepted however narrow the column is. Otherwise nothing would be
            // taken off and the outer loop would not end.
            if (used > width + TOLERANCE && fitting > 0)
                break;
        }
        // If the rest fits, it is taken whole. With room for seven equal glyphs, "alarm log" stops
        // at index 7 with the last space at 5: the line is "alarm", the space is dropped and "log"
        // remains. A space at index 0 does not count, as it would give an empty line.
        bool const atSpace = fitting < glyphs.size() && lastSpace > 0;
        lines.push_back(lineOf(glyphs.first(atSpace ? lastSpace : fitting), fontSize));
        glyphs = glyphs.subspan(atSpace ? lastSpace + 1 : fitting);
    } while (!glyphs.empty());
}

} // namespace

float SetRow::height() const
{
    float tallest = 0;
    for (auto const& lines : cells)
        tallest = std::max(tallest, sumOf(lines, &Line::height));
    return tallest;
}

// Also true of a row without cells. After `takeTop` it tells whether anything is left for the next
// page.
bool SetRow::isEmpty() const
{
    return std::all_of(cells.begin(), cells.end(), [](auto const& lines) { return lines.empty(); });
}

SetRow SetRow::takeTop(float room)
{
    SetRow top;
    for (auto& lines : cells) {
        auto end = lines.begin();
        // A first line goes in even if it is taller than the room, so that repeated calls make
        // progress. With a room of 20 and lines of 11.25, the second would reach 22.5 and stays
        // behind.
        for (float used = 0; end != lines.end() && (used == 0 || used + end->height <= room); ++end)
            used += end->height;
        // Each cell gets an entry, even an empty one, so both parts keep the columns of the band.
        // The lines are moved out first and their empty shells erased after.
        top.cells.emplace_back(std::move_iterator(lines.begin()), std::move_iterator(end));
        lines.erase(lines.begin(), end);
    }
    return top;
}

Typesetter::Typesetter(HPDF_Doc document, std::int32_t font, float pageWidth)
    : document_(document), typeface_(document, font), pageWidth_(pageWidth)
{
}

// Weights of 1, 1 and 2 on a width of 400 give 100, 100 and 200. The weights must not add up to
// zero.
Band Typesetter::divideByWeight(Table const& table) const
{
    float const total = sumOf(table.weights, std::identity{});
    Band band{{}, FONT_SIZE};
    for (float const weight : table.weights)
        band.columns.push_back({band.columns.size(), pageWidth_ * weight / total});
    return band;
}

std::vector<Typesetter::Demand> Typesetter::measure_(Table const& table)
{
    // There is one demand for each weight, so no row may have more cells than the table has
    // weights. The start of 1 keeps an empty column about as wide as the font size.
    std::vector<Demand> demands(table.weights.size(), {.least = 1, .most = 1});
    for (std::size_t row = 0; row < table.rows.size(); ++row) {
        bool const isTitle = row < table.titleRows;
        auto demand = demands.begin();
        for (Cell const& cell : table.rows[row]) {
            for (Paragraph const& paragraph : cell.paragraphs) {
                Glyphs const glyphs = typeface_.shape(paragraph.text, isTitle);
                float const width = sumOf(glyphs, &Glyph::width);
                // Only titles may be broken to save width; other text asks for its full length.
                float const least = isTitle ? std::max(widestWord(glyphs), width / LINES_PER_TITLE) : width;
                demand->least = std::max(demand->least, least);
                demand->most = std::max(demand->most, width);
                // One other character is enough to end right alignment: "-12.5" keeps it, "12 V"
                // does not. Titles have no say, and empty text changes nothing.
                if (!isTitle && paragraph.text.find_first_not_of("0123456789.,+-e") != std::string::npos)
                    demand->numeric = false;
            }
            ++demand;
        }
    }
    return demands;
}

std::vector<Band> Typesetter::divideByContent(Table const& table)
{
    std::vector<Demand> const demands = measure_(table);
    auto const bandsAt = [&](float fontSize) {
        std::vector<Band> bands{{{}, fontSize}};
        for (std::size_t index = 0; index < demands.size(); ++index) {
            // The padding is a fixed length and does not shrink with the font.
            float const width = demands[index].least * fontSize + 2 * table.sidePadding();
            Column const column{index, std::min(width, pageWidth_ * WIDEST_COLUMN), demands[index].numeric};
            // The first column cannot exceed the page, so the first band holds it before any
            // further band copies it. Two columns at the widest take 90 percent, so each further
            // band has room for at least one new column.
            if (sumOf(bands.back().columns, &Column::width) + column.width > pageWidth_)
                bands.push_back({{bands.front().columns.front()}, fontSize});
            bands.back().columns.push_back(column);
        }
        return bands;
    };

    float fontSize = FONT_SIZE;
    // Tries 9, 8.5 and so on to 6.5. If even that needs several bands, the size ends at 6, which
    // the next line recognises as failure. Steps of a half are exact in binary, so the comparison
    // is too.
    while (fontSize >= SMALLEST_FONT_SIZE && bandsAt(fontSize).size() > 1)
        fontSize -= FONT_SIZE_STEP;
    std::vector<Band> bands = bandsAt(fontSize >= SMALLEST_FONT_SIZE ? fontSize : BAND_FONT_SIZE);
    for (Band& band : bands)
        spreadOut_(band, table, demands);
    return bands;
}

/// Spare room goes to the columns whose text would be broken, and what is left then to all by weight.
void Typesetter::spreadOut_(Band& band, Table const& table, std::vector<Demand> const& demands) const
{
    auto const spare = [&] { return pageWidth_ - sumOf(band.columns, &Column::width); };
    auto const shortage = [&](Column const& column) {
        return std::max(0.0F,
                        demands[column.index].most * band.fontSize + 2 * table.sidePadding() - column.width);
    };
    auto const weight = [&](Column const& column) { return table.weights[column.index]; };

    // The part of the shortage that the spare room can cover. With 60 to spare and shortages of 40
    // and 80 it is 0.5, so the columns gain 20 and 40. The tolerance prevents a division by zero
    // when nothing is short.
    float const relief = std::min(1.0F, spare() / std::max(sumOf(band.columns, shortage), TOLERANCE));
    for (Column& column : band.columns)
        column.width += shortage(column) * relief;
    // The spare room is worked out anew, because the columns have grown. Afterwards they fill the
    // page width.
    float const perWeight = spare() / sumOf(band.columns, weight);
    for (Column& column : band.columns)
        column.width += weight(column) * perWeight;
}

SetRow Typesetter::setRow(Table const& table, std::size_t row, Band const& band, float scale)
{
    SetRow set;
    for (Column const& column : band.columns) {
        std::vector<Line>& lines = set.cells.emplace_back();
        // A short row leaves its cell without lines, so that the cells still match the band's
        // columns.
        if (column.index >= table.rows[row].size())
            continue;
        Cell const& cell = table.rows[row][column.index];
        // `scale` shrinks text, rules and pictures, but neither the column nor its padding.
        float const width = column.width - 2 * table.sidePadding();
        for (Paragraph const& paragraph : cell.paragraphs) {
            bool const isHeading = paragraph.style == Pdf::TextStyle::Title;
            bool const bold = isHeading || row < table.titleRows;
            float const fontSize = band.fontSize * scale * (isHeading ? TITLE_MAGNIFICATION : 1);
            breakIntoLines(typeface_.shape(paragraph.text, bold), fontSize, width, lines);
            if (paragraph.ruleWidth > 0)
                lines.push_back({.height = RULE_HEIGHT * scale, .ruleWidth = paragraph.ruleWidth});
        }
        // Pictures stand below all paragraphs of their cell.
        for (Picture const& picture : cell.pictures)
            lines.push_back(setPicture_(picture, width, scale));
    }
    return set;
}

// Sets one regular line without breaking it, so the caller must see to its width.
Line Typesetter::setText(std::string_view text, float fontSize)
{
    return lineOf(typeface_.shape(text, false), fontSize);
}

Line Typesetter::setPicture_(Picture const& picture, float width, float scale)
{
    // Images are found by the picture's address, so one that recurs is stored in the document
    // once. The content must therefore stay in place while the typesetter is in use.
    HPDF_Image& image = images_[&picture];
    if (!image)
        image = HPDF_LoadRawImageFromMem(document_, picture.pixels.data(), picture.width, picture.height,
                                         HPDF_CS_DEVICE_RGB, 8);
    float const aspect = static_cast<float>(picture.width) / static_cast<float>(picture.height);
    // Whichever is tighter decides, the height or the column. At scale 1, 200 by 100 pixels in a
    // width of 60 become 60 by 30; in a wide column they become 96 by 48.
    float const height = std::min(PICTURE_HEIGHT * scale, width / aspect);
    return {.height = height, .image = image, .width = height * aspect};
}

} // namespace kora::Host::Printing
