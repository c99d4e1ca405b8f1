#include "JxData/Files/Report/PvFormat.h"

#include "JxData/Values/PvNumeric.h"

#include <llvm/ADT/StringExtras.h>

namespace kora::KrData::PvFormat {
namespace {

constexpr llvm::StringLiteral OPENING = "{::";
constexpr char const* NO_VALUE = "?Nul";

bool isNameCharacter(char character)
{
    return llvm::isAlnum(character) || llvm::StringRef(":.[]_").contains(character);
}

std::string valueText(std::string const& name, RecorderConfiguration const& config)
{
    PvService const pv(name.c_str());
    PvNumeric number;
    std::uintptr_t address = 0;
    if (pv.getType() == Runtime::PvType::String || pv.getDimension() > 1 ||
        number.create(name.c_str(), 1).isNegative() || pv.getAddress(address).isNegative() || address == 0)
        return NO_VALUE;
    return number.scaledStringOutput(address, TextFormat(config));
}

} // namespace

std::string formatText(llvm::StringRef text, RecorderConfiguration const& config)
{
    std::string result;
    for (;;) {
        auto const [before, inside] = text.split(OPENING);
        llvm::StringRef const name = inside.take_while(isNameCharacter);
        llvm::StringRef after = inside.drop_front(name.size());
        if (!after.consume_front("}"))
            return result.append(text);
        result.append(before).append(valueText(name.str(), config));
        text = after;
    }
}

} // namespace kora::KrData::PvFormat
