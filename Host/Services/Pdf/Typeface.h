#pragma once

#include <hpdf.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kora::Host::Printing {

/// One character in the encoding of a font that has it.
struct Glyph {
    HPDF_Font font = nullptr;
    float width = 0;   ///< At a size of one point.
    char code[3] = {}; ///< Terminated.

    bool isSpace() const { return code[0] == ' '; }
};

using Glyphs = std::vector<Glyph>;

/// One of the recorder's fonts, regular and bold. A document has one.
///
/// No font is embedded. A Far Eastern one leaves the Western characters to a standard font, which every
/// viewer has: so a report's figures can be read anywhere.
class Typeface {
public:
    /// An unknown number gives Courier.
    Typeface(HPDF_Doc document, std::int32_t number);

    /// The font that was asked for.
    HPDF_Font font() const { return faces_.back().regular; }

    /// Nothing is lost: a character that the font lacks is spelled "<U+03A9>", and a byte that is no
    /// UTF-8 "<FF>".
    Glyphs shape(std::string_view text, bool bold);

private:
    struct Face {
        HPDF_Font regular;
        HPDF_Font bold;
        char const* charset; ///< As `iconv` calls it.
    };

    Glyph const& glyph_(char32_t character, bool bold);
    Glyph lookUp_(char32_t character, bool bold) const;
    void spell_(char const* format, std::uint32_t value, bool bold, Glyphs& glyphs);

    std::vector<Face> faces_;
    // Without a font where no face has the character.
    std::unordered_map<char32_t, Glyph> regularGlyphs_;
    std::unordered_map<char32_t, Glyph> boldGlyphs_;
};

} // namespace kora::Host::Printing
