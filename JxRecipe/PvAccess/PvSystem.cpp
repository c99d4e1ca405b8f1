#include "JxRecipe/PvAccess/PvSystem.h"

#include <charconv>
#include <iterator>
#include <limits>
#include <string_view>

namespace kora::KrRecipe::PvSystem {
namespace {

/// By type code.
constexpr std::string_view TYPE_NAMES[] = {
    "OTHER",       "BOOL",   "SINT",  "INT",           "DINT",  "USINT",   "UINT",    "UDINT",
    "REAL",        "STRING", "ULINT", "DATE_AND_TIME", "TIME",  "DATE",    "LREAL",   "ARRAY_OF_STRUCT",
    "TIME_OF_DAY", "BYTE",   "WORD",  "DWORD",         "LWORD", "WSTRING", "UNKNOWN", "LINT",
};

} // namespace

char const* getNameForType(PvType type)
{
    auto const code = static_cast<std::uint32_t>(type);
    return TYPE_NAMES[code < std::size(TYPE_NAMES) ? code : 0].data();
}

std::optional<PvType> getTypeFromName(llvm::StringRef name)
{
    for (std::uint32_t code = 0; code < std::size(TYPE_NAMES); ++code)
        if (TYPE_NAMES[code] == std::string_view(name))
            return PvType{code};
    return std::nullopt;
}

std::optional<PvType> getPvType(char const* name)
{
    PvType type{};
    std::uint32_t length = 0;
    std::uint32_t dimension = 0;
    if (Runtime::PV_ninfo(name, &type, &length, &dimension) != Runtime::DONE)
        return std::nullopt;
    return type;
}

bool isPvNameValid(char const* name)
{
    return getPvType(name).has_value();
}

bool isPvEnum(char const* name)
{
    char item[Runtime::PV_ITEM_NAME_SIZE];
    return Runtime::PV_item(name, 0, item) == Runtime::PV_IS_ENUMERATION;
}

Status getPvItemName(char const* name, std::uint32_t index, char (&buffer)[Runtime::PV_ITEM_NAME_SIZE])
{
    if (index > std::numeric_limits<std::uint16_t>::max())
        return ARGUMENT_MISSING;
    return Status::fromRuntime(Runtime::PV_item(name, static_cast<std::uint16_t>(index), buffer));
}

IndexName::IndexName(std::uint32_t index)
{
    *std::to_chars(text_ + 1, std::end(text_) - 2, index).ptr = ']';
}

} // namespace kora::KrRecipe::PvSystem
