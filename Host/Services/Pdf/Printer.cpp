#include "Host/Services/Pdf/Printer.h"

#include "Host/Services/Pdf/Typesetter.h"

#include <algorithm>
#include <span>

namespace kora::Host::Printing {
namespace {

// All lengths are in points, and heights count from the foot of the page.

struct Extent {
    float width;
    float height;
};

constexpr Extent A4{595.28F, 841.89F};
/// By the number of the format: undefined, Letter, Legal, A3, A4, A5, B4, B5.
constexpr Extent PAPERS[] = {A4, {612, 792},         {612, 1008},         {841.89F, 1190.55F},
                             A4, {419.53F, 595.28F}, {708.66F, 1000.63F}, {498.9F, 708.66F}};
/// By their number: normal, narrow, moderate, wide.
constexpr Extent MARGINS[] = {{56, 56}, {28, 36}, {42, 56}, {100, 56}};
constexpr std::int32_t LANDSCAPE = 2;

constexpr float HEADER_GAP = 10;
constexpr float FOOTER_GAP = 6;
constexpr float FOOTER_FONT_SIZE = 8;
/// The shares of a page beyond which what is repeated on it is shrunk.
constexpr float TALLEST_HEADER = 0.5F;
constexpr float TALLEST_TITLES = 0.2F;
constexpr float SHRINKING_STEP = 0.9F;
constexpr int MOST_SHRINKING_STEPS = 50;
/// Where the base line lies in a line of text, from its foot.
constexpr float BASE_LINE = 0.26F;
/// A line of width 1.
constexpr float HAIRLINE = 0.5F;
constexpr float LINE_GRAY = 0.55F;
constexpr float TITLE_GRAY = 0.9F;
/// Keeps the page tree's arrays within what the format allows.
constexpr HPDF_UINT PAGES_PER_NODE = 1000;

Extent choose(std::span<Extent const> choices, std::int32_t number)
{
    return choices[number >= 0 && number < std::ssize(choices) ? number : 0];
}

Extent paperOf(Pdf::DocumentOptions const& options)
{
    Extent const paper = choose(PAPERS, options.pageFormat);
    return options.pageDirection == LANDSCAPE ? Extent{paper.height, paper.width} : paper;
}

class Printer {
public:
    Printer(Pdf::DocumentOptions const& options, HPDF_Doc document)
        : document_(document), paper_(paperOf(options)),
          margin_(choose(MARGINS, options.pageMargin)), area_{paper_.width - 2 * margin_.width,
                                                              paper_.height - 2 * margin_.height},
          typesetter_(document, options.font, area_.width)
    {
    }

    void print(Content const& content)
    {
        for (Table const& table : content.header)
            for (std::size_t row = 0; row < table.rows.size(); ++row)
                header_.push_back({&table, row, typesetter_.divideByWeight(table)});
        setWithin_(header_, area_.height * TALLEST_HEADER);

        HPDF_SetPagesConfiguration(document_, PAGES_PER_NODE);
        startPage_();
        for (Table const& table : content.body)
            printTable_(table);
        printFooters_();
    }

private:
    struct Strip {
        Table const* table;
        std::size_t row;
        Band band;
        SetRow lines{};

        float height() const { return lines.height() + 2 * table->padding; }
    };

    struct Page {
        HPDF_Page page;
        std::string caption;
    };

    /// Answers the height that they take.
    float setWithin_(std::vector<Strip>& strips, float room)
    {
        float scale = 1;
        for (int step = 0;; ++step, scale *= SHRINKING_STEP) {
            float height = 0;
            for (Strip& strip : strips) {
                strip.lines = typesetter_.setRow(*strip.table, strip.row, strip.band, scale);
                height += strip.height();
            }
            if (height <= room || step == MOST_SHRINKING_STEPS)
                return height;
        }
    }

    void printTable_(Table const& table)
    {
        std::vector<Band> const bands = typesetter_.divideByContent(table);
        for (Band const& band : bands) {
            bool const isFirst = &band == &bands.front();
            if (bands.size() > 1)
                caption_ = "Columns " + std::to_string(band.columns[isFirst ? 0 : 1].index + 1) + " to " +
                           std::to_string(band.columns.back().index + 1) + " of " +
                           std::to_string(table.weights.size());
            if (!isFirst)
                startPage_();
            pages_.back().caption = caption_;
            printBand_(table, band);
        }
        caption_.clear();
    }

    void printBand_(Table const& table, Band const& band)
    {
        std::size_t const titleRows = std::min(table.titleRows, table.rows.size());
        for (std::size_t row = 0; row < titleRows; ++row)
            titles_.push_back({&table, row, band});
        float const titlesHeight = setWithin_(titles_, area_.height * TALLEST_TITLES);
        if (titlesHeight > room_())
            startPage_();
        else
            drawAll_(titles_);

        float const roomOnFreshPage = bodyTop_ - titlesHeight - margin_.height;
        for (Strip strip{&table, titleRows, band}; strip.row < table.rows.size(); ++strip.row) {
            SetRow rest = typesetter_.setRow(table, strip.row, band);
            // Only a row that no page can hold is split.
            if (std::min(rest.height() + 2 * table.padding, roomOnFreshPage - 1) > room_())
                startPage_();
            for (;; startPage_()) {
                strip.lines = rest.takeTop(room_() - 2 * table.padding + HAIRLINE);
                draw_(strip);
                if (rest.isEmpty())
                    break;
            }
        }
        titles_.clear();
    }

    void startPage_()
    {
        page_ = HPDF_AddPage(document_);
        pages_.push_back({page_, caption_});
        HPDF_Page_SetWidth(page_, paper_.width);
        HPDF_Page_SetHeight(page_, paper_.height);
        HPDF_Page_SetGrayStroke(page_, LINE_GRAY);
        HPDF_Page_SetFontAndSize(page_, typesetter_.font(), Typesetter::FONT_SIZE);

        top_ = paper_.height - margin_.height;
        drawAll_(header_);
        if (!header_.empty())
            top_ -= HEADER_GAP;
        bodyTop_ = top_;
        drawAll_(titles_);
    }

    void printFooters_()
    {
        std::size_t number = 0;
        for (Page const& page : pages_) {
            page_ = page.page;
            Line const count = typesetter_.setText("Page " + std::to_string(++number) + " of " +
                                                       std::to_string(pages_.size()),
                                                   FOOTER_FONT_SIZE);
            float const foot = margin_.height - FOOTER_GAP - count.height;
            drawText_(typesetter_.setText(page.caption, FOOTER_FONT_SIZE), margin_.width, foot);
            drawText_(count, margin_.width + area_.width - count.width, foot);
        }
    }

    float room_() const { return top_ - margin_.height; }

    void drawAll_(std::vector<Strip> const& strips)
    {
        for (Strip const& strip : strips)
            draw_(strip);
    }

    void draw_(Strip const& strip)
    {
        Table const& table = *strip.table;
        float const height = strip.height();
        float const foot = top_ - height;
        if (strip.row < table.titleRows) {
            HPDF_Page_SetGrayFill(page_, TITLE_GRAY);
            HPDF_Page_Rectangle(page_, margin_.width, foot, area_.width, height);
            HPDF_Page_Fill(page_);
            HPDF_Page_SetGrayFill(page_, 0);
        }

        float left = margin_.width;
        auto lines = strip.lines.cells.begin();
        for (Column const& column : strip.band.columns) {
            drawCell_(*lines++, table, column, left);
            if (column.index != 0)
                drawRule_(table.gridWidth, left, foot, {0, height});
            left += column.width;
        }
        drawRule_(table.frameWidth, margin_.width, foot, {0, height});
        drawRule_(table.frameWidth, left, foot, {0, height});
        if (strip.row == 0 || top_ == bodyTop_)
            drawRule_(table.frameWidth, margin_.width, top_, {area_.width, 0});
        drawRule_(table.gridWidth, margin_.width, foot, {area_.width, 0});
        top_ = foot;
    }

    void drawCell_(std::vector<Line> const& lines, Table const& table, Column const& column, float edge)
    {
        float const left = edge + table.sidePadding();
        float const width = column.width - 2 * table.sidePadding();
        float foot = top_ - table.padding;
        for (Line const& line : lines) {
            foot -= line.height;
            float const start = column.rightAligned || line.image ? left + width - line.width : left;
            if (line.image)
                HPDF_Page_DrawImage(page_, line.image, start, foot, line.width, line.height);
            drawRule_(line.ruleWidth, left, foot + line.height / 2, {width, 0});
            drawText_(line, start, foot);
        }
    }

    void drawRule_(float width, float x, float y, Extent length)
    {
        if (width <= 0)
            return;
        if (HPDF_Page_GetLineWidth(page_) != width * HAIRLINE)
            HPDF_Page_SetLineWidth(page_, width * HAIRLINE);
        HPDF_Page_MoveTo(page_, x, y);
        HPDF_Page_LineTo(page_, x + length.width, y + length.height);
        HPDF_Page_Stroke(page_);
    }

    void drawText_(Line const& line, float left, float foot)
    {
        if (line.glyphs.empty())
            return;
        HPDF_Page_BeginText(page_);
        HPDF_Page_MoveTextPos(page_, left, foot + line.height * BASE_LINE);
        for (auto glyph = line.glyphs.begin(); glyph != line.glyphs.end();) {
            HPDF_Font font = glyph->font;
            std::string run;
            for (; glyph != line.glyphs.end() && glyph->font == font; ++glyph)
                run += glyph->code;
            if (HPDF_Page_GetCurrentFont(page_) != font ||
                HPDF_Page_GetCurrentFontSize(page_) != line.fontSize)
                HPDF_Page_SetFontAndSize(page_, font, line.fontSize);
            HPDF_Page_ShowText(page_, run.c_str());
        }
        HPDF_Page_EndText(page_);
    }

    HPDF_Doc document_;
    Extent paper_;
    Extent margin_;
    Extent area_; ///< Within the margins.
    Typesetter typesetter_;

    // What every new page gets.
    std::vector<Strip> header_;
    std::vector<Strip> titles_;
    std::string caption_;

    std::vector<Page> pages_;
    HPDF_Page page_ = nullptr;
    float bodyTop_ = 0;
    float top_ = 0; ///< Of what is still free on the page.
};

} // namespace

void print(Content const& content, Pdf::DocumentOptions const& options, HPDF_Doc document)
{
    Printer(options, document).print(content);
}

} // namespace kora::Host::Printing
