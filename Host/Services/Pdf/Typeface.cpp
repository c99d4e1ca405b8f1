/*
 * Turns UTF-8 text into glyphs that each carry a PDF font, the character's code in that font's
 * encoding and its width. The constructor loads a Western face and, for a Far Eastern family, a
 * second one behind it. `shape` decodes the text and asks `glyph_` for each character, which
 * remembers what `lookUp_` finds by trying the faces in that order. A character without a face
 * yields a glyph without a font, and `shape` then spells it out through the same cache.
 */
#include "Host/Services/Pdf/Typeface.h"

#include <utf8.h>

#include <cstdio>
#include <iconv.h>
#include <iterator>

namespace kora::Host::Printing {
namespace {

// The PDF library gives text widths in thousandths of the font size.
constexpr float UNITS_PER_POINT = 1000;

struct WesternFont {
    char const* regular;
    char const* bold;
};

constexpr WesternFont COURIER{"Courier", "Courier-Bold"};
constexpr WesternFont HELVETICA{"Helvetica", "Helvetica-Bold"};
constexpr WesternFont TIMES{"Times-Roman", "Times-Bold"};

// The charset must give the same bytes as the PDF encoding that a family names, because the codes
// from `iconv` go into the PDF unchanged.
struct Script {
    HPDF_STATUS (*useFonts)(HPDF_Doc);
    HPDF_STATUS (*useEncodings)(HPDF_Doc);
    char const* charset;
};

constexpr Script SIMPLIFIED_CHINESE{HPDF_UseCNSFonts, HPDF_UseCNSEncodings, "GBK"};
constexpr Script TRADITIONAL_CHINESE{HPDF_UseCNTFonts, HPDF_UseCNTEncodings, "BIG5"};
constexpr Script JAPANESE{HPDF_UseJPFonts, HPDF_UseJPEncodings, "CP932"};
constexpr Script KOREAN{HPDF_UseKRFonts, HPDF_UseKREncodings, "CP949"};

// Without a script, the name and the encoding stay null and are not read.
struct Family {
    WesternFont western;
    Script const* script = nullptr;
    char const* name = nullptr;
    char const* encoding = nullptr;
};

/// By the number of the font.
constexpr Family FAMILIES[] = {
    {COURIER},
    {HELVETICA},
    {TIMES},
    {TIMES, &SIMPLIFIED_CHINESE, "SimSun", "GBK-EUC-H"},
    {HELVETICA, &SIMPLIFIED_CHINESE, "SimHei", "GBK-EUC-H"},
    {TIMES, &TRADITIONAL_CHINESE, "MingLiU", "ETen-B5-H"},
    {COURIER, &JAPANESE, "MS-Mincho", "90ms-RKSJ-H"},
    {COURIER, &JAPANESE, "MS-Gothic", "90ms-RKSJ-H"},
    {TIMES, &JAPANESE, "MS-PMincho", "90msp-RKSJ-H"},
    {HELVETICA, &JAPANESE, "MS-PGothic", "90msp-RKSJ-H"},
    {COURIER, &KOREAN, "DotumChe", "KSCms-UHC-HW-H"},
    {HELVETICA, &KOREAN, "Dotum", "KSCms-UHC-H"},
    {COURIER, &KOREAN, "BatangChe", "KSCms-UHC-HW-H"},
    {TIMES, &KOREAN, "Batang", "KSCms-UHC-H"},
};

/// Answers the length of the code; 0 when the charset lacks the character.
HPDF_UINT encode(char32_t character, char const* charset, Glyph& glyph)
{
    // The source charset is `WCHAR_T`, so this relies on `wchar_t` holding the same four-byte code
    // points as `char32_t`. Opening a converter for each call is bearable because `glyph_` asks
    // only once for a character and weight.
    iconv_t converter = iconv_open(charset, "WCHAR_T");
    if (reinterpret_cast<std::intptr_t>(converter) == -1)
        return 0;
    auto* in = reinterpret_cast<char*>(&character);
    char* out = glyph.code;
    std::size_t inLeft = sizeof character;
    // The last byte stays zero as the terminator, which leaves two bytes for the code.
    std::size_t outLeft = sizeof glyph.code - 1;
    // `iconv` answers the number of inexact conversions, or the largest value on failure. Only 0
    // means that the charset has this very character.
    bool const exact = iconv(converter, &in, &inLeft, &out, &outLeft) == 0;
    iconv_close(converter);
    return exact ? static_cast<HPDF_UINT>(out - glyph.code) : 0;
}

bool isControl(char32_t character)
{
    return character < ' ' || (character >= 0x7F && character < 0xA0);
}

} // namespace

Typeface::Typeface(HPDF_Doc document, std::int32_t number)
{
    // The table has 14 families, so both -1 and 14 end up at entry 0.
    Family const& family = FAMILIES[number >= 0 && number < std::ssize(FAMILIES) ? number : 0];
    auto const addFace = [&](char const* regular, char const* bold, char const* encoding,
                             char const* charset) {
        faces_.push_back(
            {HPDF_GetFont(document, regular, encoding), HPDF_GetFont(document, bold, encoding), charset});
    };

    // The Western face must come first for `lookUp_` to prefer it, and the face that was asked for
    // must come last, where `font()` takes it.
    addFace(family.western.regular, family.western.bold, "WinAnsiEncoding", "CP1252");
    if (family.script) {
        // The library knows these fonts and encodings by name only after these two calls, so they
        // precede `addFace`.
        family.script->useFonts(document);
        family.script->useEncodings(document);
        addFace(family.name, (std::string(family.name) + ",Bold").c_str(), family.encoding,
                family.script->charset);
    }
}

Glyphs Typeface::shape(std::string_view text, bool bold)
{
    Glyphs glyphs;
    glyphs.reserve(text.size());
    for (char const* next = text.begin(); next != text.end();) {
        // Up to the first invalid byte the unchecked decoder may be used. The outer loop then
        // spells that one byte and searches again behind it: "A", 0xFF, "B" becomes "A<FF>B".
        for (char const* const invalid = utf8::find_invalid(next, text.end()); next != invalid;) {
            char32_t const character = utf8::unchecked::next(next);
            // A tab is set as a single space. Other control characters have no font and are
            // spelled, a line feed as "<U+000A>".
            if (Glyph const& glyph = glyph_(character == '\t' ? ' ' : character, bold); glyph.font)
                glyphs.push_back(glyph);
            else
                spell_("<U+%04X>", character, bold, glyphs);
        }
        if (next != text.end())
            spell_("<%02X>", static_cast<std::uint8_t>(*next++), bold, glyphs);
    }
    return glyphs;
}

void Typeface::spell_(char const* format, std::uint32_t value, bool bold, Glyphs& glyphs)
{
    char spelling[sizeof "<U+10FFFF>"];
    std::snprintf(spelling, sizeof spelling, format, value);
    // Spellings are plain ASCII, which the Western charset has, so the glyphs go in without a test
    // for a font.
    for (char const character : std::string_view(spelling))
        glyphs.push_back(glyph_(character, bold));
}

Glyph const& Typeface::glyph_(char32_t character, bool bold)
{
    // A miss is kept too, as a glyph without a font, so a character is looked up once for each
    // weight. The reference returned survives later insertions, since the map does not move its
    // elements.
    auto const [entry, isNew] = (bold ? boldGlyphs_ : regularGlyphs_).try_emplace(character);
    if (isNew && !isControl(character))
        entry->second = lookUp_(character, bold);
    return entry->second;
}

Glyph Typeface::lookUp_(char32_t character, bool bold) const
{
    for (Face const& face : faces_) {
        Glyph glyph{bold ? face.bold : face.regular};
        HPDF_UINT const length = encode(character, face.charset, glyph);
        auto const* const code = reinterpret_cast<HPDF_BYTE const*>(glyph.code);
        // A code of length 0 has no width, so both a charset and a font that lack the character
        // lead on to the next face. A width of 600 units becomes 0.6, or 5.4 points at size 9.
        glyph.width =
            static_cast<float>(HPDF_Font_TextWidth(glyph.font, code, length).width) / UNITS_PER_POINT;
        if (glyph.width > 0)
            return glyph;
    }
    return {};
}

} // namespace kora::Host::Printing
