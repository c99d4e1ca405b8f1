/*
 * Builds the module's information table at compile time and registers it. `makeStringArray` packs
 * the texts behind their entries, and `LIBRARY_INFO_DATA` refers to them by index, so the order of
 * `Text` must match the order of the arguments.
 */
#include "JxCmp/Library/KrLibrary.h"
#include "JxCmp/Module/Module.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace kora::Library {
namespace {

template <std::size_t Count, std::size_t Bytes>
struct StringArray {
    Internal::StringArrayData entries[Count];
    char texts[Bytes];
};

template <std::size_t... Sizes>
constexpr auto makeStringArray(char const (&... texts)[Sizes])
{
    StringArray<sizeof...(Sizes), (Sizes + ...)> array{};
    std::size_t index = 0;
    std::size_t position = 0;
    for (std::string_view const text : {std::string_view(texts)...}) {
        // The way from this entry to its text: over the entries from here on, then over the texts
        // before it. With six entries of 8 bytes and a first text of 4 characters, entry 1 gets 48
        // - 8 + 5 = 45.
        std::size_t const offset = sizeof array.entries - index * sizeof array.entries[0] + position;
        array.entries[index++] = {static_cast<std::uint32_t>(offset),
                                  static_cast<std::uint32_t>(text.size())};
        std::copy(text.begin(), text.end(), array.texts + position);
        // The extra byte is the terminator, already zero because `array` is value-initialised.
        position += text.size() + 1;
    }
    return array;
}

enum Text : std::uint32_t {
    NAME,
    VERSION,
    COMPILER_KEY,
    COMPILER,
    PROCESSOR_KEY,
    PROCESSOR,
};

constexpr auto LIBRARY_INFO_STRING_DATA = makeStringArray(KORA_MODULE_NAME, KORA_MODULE_VERSION, "Compiler",
                                                          __VERSION__, "Processor", KORA_MODULE_PROCESSOR);

// Must equal the number of key and value pairs that end the words below.
constexpr std::uint32_t PROPERTY_COUNT = 2;
constexpr std::uint32_t LIBRARY_INFO_DATA[] = {KrLibraryInfo::KNOWN_REVISION,
                                               NAME,
                                               VERSION,
                                               PROPERTY_COUNT,
                                               KrLibraryInfo::HEAD_SIZE,
                                               COMPILER_KEY,
                                               COMPILER,
                                               PROCESSOR_KEY,
                                               PROCESSOR};

} // namespace

KrLibraryInfo const* registerInfo()
{
    return Internal::registerLibraryInfo(LIBRARY_INFO_STRING_DATA.entries, LIBRARY_INFO_DATA);
}

} // namespace kora::Library
