#include "JxData/Files/FileNames.h"

#include "JxCmp/Log/Log.h"
#include "JxCmp/Storage/Sha256Streams.h"
#include "JxCmp/Time/TimePrinter.h"
#include "JxData/StatusWords.h"

#include <llvm/ADT/StringExtras.h>

#include <algorithm>

namespace kora::KrData::FileNames {
namespace {

constexpr std::uint32_t NAME_SIZE = 100;
/// Of the pattern, in a scratch name.
constexpr std::size_t PATTERN_DIGEST_LENGTH = 4;
constexpr std::size_t EXTENSION_LENGTH = 4;
/// Days and hours may be printed with one digit or two: 1 and 10 January 2020, at 0 and 10 o'clock.
constexpr std::uint32_t MOMENTS[] = {1577836800, 1577872800, 1578614400, 1578650400};

/// Where a suffix goes.
std::size_t stemLength(llvm::StringRef name)
{
    return name.size() > EXTENSION_LENGTH ? name.size() - EXTENSION_LENGTH : name.size();
}

/// The number that `longer` holds where `name` would take a suffix, as `withSuffix` writes it: from 1,
/// without a leading zero. Empty if there is anything else, such as the "_00" of another pattern's time.
llvm::StringRef suffixDigits(llvm::StringRef longer, llvm::StringRef name)
{
    if (longer.size() <= name.size())
        return {};
    llvm::StringRef suffix = longer.substr(stemLength(name), longer.size() - name.size());
    bool const isNumber =
        suffix.consume_front("_") && !suffix.startswith("0") && llvm::all_of(suffix, llvm::isDigit);
    return isNumber ? suffix : "";
}

/// The "+" of a time offset varies like a digit.
bool fitsWildcards(llvm::StringRef text, llvm::StringRef wildcards)
{
    return std::equal(text.begin(), text.end(), wildcards.begin(), wildcards.end(),
                      [](char found, char wanted) {
                          return found == wanted || (wanted == '?' && (llvm::isDigit(found) || found == '+'));
                      });
}

bool fitsWithAnySuffix(llvm::StringRef name, llvm::StringRef wildcards)
{
    if (suffixDigits(name, wildcards).empty())
        return fitsWildcards(name, wildcards);
    std::size_t const stem = stemLength(wildcards);
    return fitsWildcards(name.take_front(stem), wildcards.take_front(stem)) &&
           fitsWildcards(name.take_back(wildcards.size() - stem), wildcards.drop_front(stem));
}

} // namespace

std::optional<std::string> printName(std::string const& pattern)
{
    Runtime::DTStructure now{};
    Runtime::DTStructureGetTimeBlock clock{.destination = &now};
    if (pattern.size() > NAME_SIZE || callOnce(Runtime::DTStructureGetTime, clock).isNegative())
        return std::nullopt;
    char name[NAME_SIZE];
    TimePrinter(now).print(pattern.c_str(), name, sizeof name);
    return name;
}

std::string generateName(std::string const& pattern, InfoProvider const& info)
{
    if (std::optional<std::string> name = printName(pattern))
        return std::move(*name);
    Log::bareEvent(FILE_NAME_NOT_GENERATED, info.node()).addText(pattern).send();
    return "temporaryFileName.txt";
}

std::string withSuffix(llvm::StringRef name, std::uint32_t number)
{
    return name.str().insert(stemLength(name), '_' + std::to_string(number));
}

std::uint32_t suffixOf(llvm::StringRef previous, llvm::StringRef name)
{
    std::uint32_t number = 0;
    return llvm::to_integer(suffixDigits(previous, name), number, 10) ? number : 0;
}

bool isTimeBased(llvm::StringRef pattern)
{
    return pattern.contains('%');
}

std::string wildcards(std::string const& pattern)
{
    char wildcards[NAME_SIZE];
    TimePrinter(MOMENTS[0]).printWildcards(pattern.c_str(), wildcards, sizeof wildcards);
    return wildcards;
}

bool matches(llvm::StringRef name, std::string const& pattern)
{
    return llvm::any_of(MOMENTS, [&](std::uint32_t moment) {
        char wildcards[NAME_SIZE];
        TimePrinter(moment).printWildcards(pattern.c_str(), wildcards, sizeof wildcards);
        return fitsWithAnySuffix(name, wildcards);
    });
}

std::string scratchName(llvm::StringRef pattern, llvm::StringRef extension)
{
    std::string name = "~" + pattern.take_back(NAME_SIZE).str();
    std::replace_if(name.begin() + 1, name.end(), std::not_fn(llvm::isAlnum), '_');
    // Patterns that differ only where the name has "_" have names of their own.
    Storage::Sha256 digest;
    digest.update(pattern.data(), pattern.size());
    Storage::Digest const ofPattern = digest.getResult();
    return name + '_' + llvm::toHex(llvm::makeArrayRef(ofPattern).take_front(PATTERN_DIGEST_LENGTH), true) +
           extension.str();
}

} // namespace kora::KrData::FileNames
