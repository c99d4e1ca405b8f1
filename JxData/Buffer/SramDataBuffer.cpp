#include "JxData/Buffer/SramDataBuffer.h"

#include "JxBase/CString.h"
#include "JxData/StatusWords.h"
#include "Platform/Runtime/DataObjects.h"

#include <llvm/ADT/StringExtras.h>
#include <llvm/Support/MathExtras.h>

#include <bitset>
#include <vector>

namespace kora::KrData {
namespace {

constexpr std::uint32_t IDENTIFIER = 0x0D503312;
constexpr std::string_view PREFIX = "krdata$";
constexpr std::string_view INDEX_CHARACTERS = "0123456789abcdefghijklmnopqrstuvwxyz";

/// The entries of the module list whose names have the prefix.
std::vector<Runtime::ModuleEntry> listCandidates()
{
    std::vector<Runtime::ModuleEntry> candidates;
    Runtime::ModuleEntry entry{};
    for (std::uint32_t position = 0; Runtime::MO_list(position, &position, &entry) == Runtime::DONE;)
        if (fieldText(entry.name).startswith(PREFIX))
            candidates.push_back(entry);
    return candidates;
}

std::size_t indexOf(Runtime::ModuleEntry const& entry)
{
    std::size_t const index = INDEX_CHARACTERS.find(llvm::toLower(entry.name[PREFIX.size()]));
    return index == std::string_view::npos ? 0 : index;
}

} // namespace

SramDataBuffer::SramDataBuffer(std::string_view owner)
    : head_(reinterpret_cast<char const*>(&IDENTIFIER), sizeof IDENTIFIER)
{
    head_.append(owner).push_back('\0');
}

bool SramDataBuffer::findBuffer()
{
    for (Runtime::ModuleEntry const& entry : listCandidates()) {
        BufferObject found;
        if (entry.type == Runtime::DATA_OBJECT_ENTRY && found.info(entry.name).isZero() &&
            found.memory().size() >= head_.size() &&
            std::memcmp(found.memory().data(), head_.data(), head_.size()) == 0) {
            object_ = found;
            return true;
        }
    }
    return false;
}

Status SramDataBuffer::createBuffer(std::size_t size)
{
    if (size == 0 || size > UINT32_MAX - getHeaderLen_())
        return INVALID_ARGUMENT;

    std::bitset<INDEX_CHARACTERS.size()> used;
    for (Runtime::ModuleEntry const& entry : listCandidates())
        used.set(indexOf(entry));
    if (used.all())
        return NO_FREE_OBJECT_NAME;
    std::size_t index = 0;
    while (used[index])
        ++index;

    std::string const name = std::string(PREFIX) + INDEX_CHARACTERS[index];
    Status status = object_.create(name.c_str(), static_cast<std::uint32_t>(getHeaderLen_() + size));
    if (status.isNegative())
        return status;
    status = object_.write(0, head_.data(), static_cast<std::uint32_t>(head_.size()));
    if (status.isNegative())
        exit();
    return status;
}

Status SramDataBuffer::exit()
{
    return object_.memory().empty() ? Status{} : object_.remove();
}

std::span<std::byte> SramDataBuffer::memory() const
{
    return object_.memory().subspan(std::min(getHeaderLen_(), object_.memory().size()));
}

std::size_t SramDataBuffer::getHeaderLen_() const
{
    return static_cast<std::size_t>(llvm::alignTo<4>(head_.size()));
}

} // namespace kora::KrData
