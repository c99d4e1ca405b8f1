#include "JxRecipe/Csv/StringOStream.h"

#include "JxBase/StringFormat.h"

#include <llvm/ADT/StringExtras.h>

namespace kora::KrRecipe {

StringOStream& StringOStream::operator<<(llvm::StringRef text)
{
    if (!text.empty())
        stream_.write(text.data(), static_cast<std::uint32_t>(text.size()));
    return *this;
}

StringOStream& StringOStream::operator<<(double value)
{
    return *this << stringCreateF("%e", value);
}

StringOStream& StringOStream::operator<<(void const* address)
{
    return (*this << "0x").writeHex(reinterpret_cast<std::uintptr_t>(address));
}

StringOStream& StringOStream::writeHex(std::uintptr_t value)
{
    return *this << llvm::utohexstr(value);
}

StringOStream& StringOStream::writeStatus(Status status)
{
    return *this << '(' << status.word() << ") F: " << status.facilityByName() << '(' << status.facility()
                 << ") S: " << status.severityByName() << " C: " << status.code();
}

StringOStream& StringOStream::writeEscaped(char const* text)
{
    constexpr llvm::StringLiteral ESCAPED = "\n\f\v\b\t\a\"\\";
    constexpr llvm::StringLiteral LETTERS = "nfvbta\"\\";

    if (!text)
        return *this << text;
    for (char const character : llvm::StringRef(text)) {
        if (std::size_t const index = ESCAPED.find(character); index != llvm::StringRef::npos)
            *this << '\\' << LETTERS[index];
        else if (llvm::isPrint(character))
            *this << character;
        else
            *this << stringCreateF("\\x%02X", static_cast<unsigned char>(character));
    }
    return *this;
}

} // namespace kora::KrRecipe
