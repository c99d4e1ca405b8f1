#include "Host/Services/Config/Defaults.h"

#include <charconv>
#include <fstream>
#include <optional>
#include <stdexcept>

namespace kora::Host {
namespace {

constexpr auto NONE = std::string_view::npos;

std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view BLANKS = " \t\r";
    std::size_t const first = text.find_first_not_of(BLANKS);
    return first == NONE ? std::string_view{} : text.substr(first, text.find_last_not_of(BLANKS) + 1 - first);
}

std::string_view withoutComment(std::string_view line)
{
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        quoted ^= line[i] == '"';
        if (line[i] == '#' && !quoted)
            return line.substr(0, i);
    }
    return line;
}

std::optional<ConfigValue> parseValue(std::string_view text)
{
    if (text == "true" || text == "false")
        return text == "true";
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return std::string(text.substr(1, text.size() - 2));
    std::int64_t number = 0;
    auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

bool addLine(Defaults& defaults, std::string_view line)
{
    std::size_t const equals = line.find('=');
    std::string const path(trimmed(line.substr(0, equals)));
    std::size_t const typeEnd = path.find('/');
    std::size_t const sectionEnd = path.find('/', typeEnd + 1);
    auto const value = parseValue(trimmed(line.substr(equals + 1)));
    if (equals == NONE || sectionEnd == NONE || !value)
        return false;
    SectionName const name{path.substr(0, typeEnd), path.substr(typeEnd + 1, sectionEnd - typeEnd - 1)};
    defaults[name].insert_or_assign(path.substr(sectionEnd + 1), *value);
    return true;
}

} // namespace

Defaults readDefaults(std::filesystem::path const& file)
{
    Defaults defaults;
    std::ifstream stream(file);
    std::string text;
    for (int number = 1; std::getline(stream, text); ++number) {
        std::string_view const line = trimmed(withoutComment(text));
        if (!line.empty() && !addLine(defaults, line))
            throw std::runtime_error(file.string() + ":" + std::to_string(number) +
                                     ": expected type/section/key = value");
    }
    return defaults;
}

} // namespace kora::Host
