/*
 * Writes and reads attributes at a current element, which moves through the tree below `root_`.
 * Writes end in `set_`, and a refused one passes through `fail_`, which remembers the first
 * failure. Typed reads go through `convert_`, which trims and parses the text and falls back if
 * that fails. `writeAttribute` and `getAttribute` belong together: one stores the exact bytes
 * beside a text that XML cannot carry, the other restores them.
 */
#include "Host/Services/Data/XmlCursor.h"

#include "Host/Runtime/Text.h"
#include "Host/Services/Data/XmlText.h"

#include <charconv>
#include <iterator>
#include <optional>

namespace kora::Host {
namespace {

constexpr char const* EXACT_SUFFIX = ".hex";

std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view BLANKS = " \t\r\n";
    // For a blank text `find_first_not_of` answers `npos`, so the whole text is removed; below,
    // `npos + 1` is 0 and the result is empty.
    text.remove_prefix(std::min(text.find_first_not_of(BLANKS), text.size()));
    return text.substr(0, text.find_last_not_of(BLANKS) + 1);
}

template <class Number>
std::optional<Number> parseNumber(std::string_view text)
{
    // `std::from_chars` takes no leading "+", so one is removed here. "+-5" keeps its sign and
    // fails.
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    Number value{};
    auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number has to fill the whole text: "12abc" is refused, and so is a value out of range.
    return error == std::errc{} && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

/// A word that was written as signed may be read as unsigned, as a DATE is.
std::optional<std::uint32_t> parseWord(std::string_view text)
{
    if (auto const word = parseNumber<std::uint32_t>(text))
        return word;
    // "-1" fails as unsigned, parses as signed and becomes 4294967295.
    return parseNumber<std::int32_t>(text);
}

std::optional<bool> parseBool(std::string_view text)
{
    if (text == "true" || text == "TRUE" || text == "True" || text == "1")
        return true;
    if (text == "false" || text == "FALSE" || text == "False" || text == "0")
        return false;
    return std::nullopt;
}

} // namespace

void XmlCursor::reset(pugi::xml_node root, IDataValidator* validator)
{
    root_ = current_ = root;
    validator_ = validator;
}

Status XmlCursor::beginDocument()
{
    root_.remove_children();
    // Needed because the current element may be one of those just removed.
    toRoot();
    return {};
}

Status XmlCursor::beginElement(char const* name)
{
    return !orEmpty(name).empty() && moveTo_(current_.append_child(name)) ? Status{}
                                                                          : fail_(ARGUMENT_MISSING);
}

Status XmlCursor::endElement()
{
    // `toParent` refuses at the root, so one `endElement` too many fails and cannot leave the
    // root.
    return toParent() ? Status{} : fail_(NO_OPEN_ELEMENT);
}

Status XmlCursor::writeAttribute(char const* name, char const* text)
{
    std::string const legible = legibleXml(orEmpty(text));
    // The bytes "A" and 0x01 are written as "A" and U+FFFD, with "4101" in the ".hex" attribute. A
    // text that is legible already needs no second attribute.
    if (Status const status = set_(name, legible.c_str()); status.isNegative() || legible == orEmpty(text))
        return status;
    return set_((std::string(name) + EXACT_SUFFIX).c_str(), toHex(text).c_str());
}

template <class Number>
Status XmlCursor::writeNumber_(char const* name, Number value)
{
    char text[32] = {};
    // `std::to_chars` writes no terminator; the last byte is held back and stays zero. A double
    // gets the shortest text that reads back as the same value.
    std::to_chars(text, std::end(text) - 1, value);
    return set_(name, text);
}

// The header's inline methods use this template, whose body is only here, so each number type
// needs its instantiation.
template Status XmlCursor::writeNumber_(char const*, std::int32_t);
template Status XmlCursor::writeNumber_(char const*, std::uint32_t);
template Status XmlCursor::writeNumber_(char const*, double);

Status XmlCursor::set_(char const* name, char const* text)
{
    if (orEmpty(name).empty())
        return fail_(ARGUMENT_MISSING);
    // An attribute that exists is overwritten, so no name occurs twice.
    pugi::xml_attribute attribute = current_.attribute(name);
    if (!attribute)
        attribute = current_.append_attribute(name);
    return attribute.set_value(text) ? Status{} : fail_(NO_OPEN_ELEMENT);
}

Status XmlCursor::fail_(Status status)
{
    if (!failure_.isNegative())
        failure_ = status;
    return status;
}

char const* XmlCursor::getAttribute(char const* name, char const* fallback)
{
    if (!hasAttribute(name))
        return fallback;
    char const* const text = current_.attribute(name).value();
    // The hex counts only while its legible form still equals the text; after an edit of the text,
    // the edited text wins.
    if (pugi::xml_attribute const hex = current_.attribute((std::string(name) + EXACT_SUFFIX).c_str()))
        if (auto const exact = fromHex(hex.value()); exact && legibleXml(*exact) == text)
            return exactTexts_.emplace_back(*exact).c_str();
    return text;
}

template <class Value, class Parse>
Value XmlCursor::convert_(char const* name, Value fallback, Parse parse)
{
    if (!hasAttribute(name))
        return fallback;
    char const* const text = current_.attribute(name).value();
    std::optional<Value> const value = parse(trimmed(text));
    // An absent attribute is not reported, only one whose text does not parse. The validator gets
    // the text untrimmed.
    if (!value && validator_)
        validator_->error(IDataValidator::ActionEnum::ConvertValue, VALUE_NOT_CONVERTED, text);
    return value.value_or(fallback);
}

std::int32_t XmlCursor::signedAttribute(char const* name, std::int32_t fallback)
{
    return convert_(name, fallback, parseNumber<std::int32_t>);
}

double XmlCursor::doubleAttribute(char const* name, double fallback)
{
    return convert_(name, fallback, parseNumber<double>);
}

std::uint32_t XmlCursor::unsignedAttribute(char const* name, std::uint32_t fallback)
{
    return convert_(name, fallback, parseWord);
}

bool XmlCursor::boolAttribute(char const* name, bool fallback)
{
    return convert_(name, fallback, parseBool);
}

bool XmlCursor::moveTo_(pugi::xml_node node)
{
    // A null node leaves the cursor where it was, so a failed move loses no position.
    if (node)
        current_ = node;
    return !node.empty();
}

bool XmlCursor::moveToElementFrom_(pugi::xml_node node)
{
    // Skips comments and texts between elements.
    while (node && node.type() != pugi::node_element)
        node = node.next_sibling();
    return moveTo_(node);
}

} // namespace kora::Host
