/*
 * Keeps one owner's data object through its life: search, making, replacement and deletion. Each
 * object holds the identifier, the owner's name with its terminator, padding to 4 bytes, and then
 * the user area. Because the identifier is written last, `findBuffer` can tell a whole object from
 * one whose making was cut short. `findBuffer` comes before `createBuffer`, which would otherwise
 * make a second object beside one that is left.
 */
#include "JxData/Buffer/SramDataBuffer.h"

#include "JxBase/CString.h"
#include "JxData/Buffer/Header.h"
#include "JxData/StatusWords.h"
#include "Platform/Runtime/DataObjects.h"

#include <llvm/ADT/StringExtras.h>
#include <llvm/Support/MathExtras.h>

#include <bitset>
#include <cstring>
#include <vector>

namespace kora::KrData {
namespace {

constexpr std::uint32_t IDENTIFIER = 0x0D503312;
constexpr std::uint32_t UNFINISHED = 0;
constexpr std::string_view PREFIX = "krdata$";
constexpr std::string_view INDEX_CHARACTERS = "0123456789abcdefghijklmnopqrstuvwxyz";

/// The entries of the module list whose names have the prefix.
std::vector<Runtime::ModuleEntry> listCandidates()
{
    // Collected before anything is done with them, so that removing objects does not disturb the
    // walk through the list.
    std::vector<Runtime::ModuleEntry> candidates;
    Runtime::ModuleEntry entry{};
    for (std::uint32_t position = 0; Runtime::MO_list(position, &position, &entry) == Runtime::DONE;)
        if (fieldText(entry.name).startswith(PREFIX))
            candidates.push_back(entry);
    return candidates;
}

std::size_t indexOf(Runtime::ModuleEntry const& entry)
{
    // "krdata$a" and "krdata$A" both give 10. A character outside the set, or none, counts as 0,
    // which at worst blocks that name.
    std::size_t const index = INDEX_CHARACTERS.find(llvm::toLower(entry.name[PREFIX.size()]));
    return index == std::string_view::npos ? 0 : index;
}

std::uint32_t identifierOf(BufferObject const& object)
{
    // An object too small for an identifier answers the valid one, so that it is not taken for
    // unfinished and removed.
    std::uint32_t identifier = IDENTIFIER;
    if (object.memory().size() >= sizeof identifier)
        std::memcpy(&identifier, object.memory().data(), sizeof identifier);
    return identifier;
}

/// Of a buffer's head in the user area; 0 where there is none.
std::uint32_t totalSamplesIn(std::span<std::byte const> userArea)
{
    Header head{};
    if (userArea.size() >= sizeof head)
        std::memcpy(&head, userArea.data(), sizeof head);
    return head.totalSamples;
}

} // namespace

SramDataBuffer::SramDataBuffer(std::string_view owner)
    : head_(reinterpret_cast<char const*>(&IDENTIFIER), sizeof IDENTIFIER)
{
    // The terminator is part of the comparison, so owner "Rec1" does not match an object of
    // "Rec10".
    head_.append(owner).push_back('\0');
}

Status SramDataBuffer::findBuffer()
{
    Status failure;
    // A failed removal does not end the search; the first failure is kept for the answer.
    auto const remove = [&](BufferObject& object) {
        if (Status const status = object.remove(); status.isNegative() && failure.isZero())
            failure = status;
    };
    for (Runtime::ModuleEntry const& entry : listCandidates()) {
        BufferObject found;
        if (entry.type != Runtime::DATA_OBJECT_ENTRY || found.info(entry.name).isNegative())
            continue;
        if (identifierOf(found) == UNFINISHED && isOwnedOrUnowned_(found)) {
            remove(found);
        } else if (found.memory().size() >= head_.size() &&
                   std::memcmp(found.memory().data(), head_.data(), head_.size()) == 0) {
            // Compared by samples first, then by size: at 500 samples each, the larger object
            // wins. On a full tie the one found first stays.
            auto const rank = [&](BufferObject const& object) {
                return std::pair(totalSamplesIn(userArea_(object)), object.memory().size());
            };
            // After the swap `found` holds the loser, or nothing if this is the owner's first
            // object.
            if (object_.memory().empty() || rank(found) > rank(object_))
                std::swap(found, object_);
            if (!found.memory().empty())
                remove(found);
        }
    }
    return failure;
}

/// The owner's name, or none yet: what a making of this owner's may have left.
bool SramDataBuffer::isOwnedOrUnowned_(BufferObject const& object) const
{
    std::span<std::byte const> const found =
        object.memory().subspan(std::min(sizeof IDENTIFIER, object.memory().size()));
    std::string_view const owner(head_.data() + sizeof IDENTIFIER, head_.size() - sizeof IDENTIFIER);
    return found.empty() || found.front() == std::byte{} ||
           (found.size() >= owner.size() && std::memcmp(found.data(), owner.data(), owner.size()) == 0);
}

// Call it only without an object: `object_` is overwritten, and an object it held would stay
// behind undeleted.
Status SramDataBuffer::createBuffer(std::size_t size)
{
    return make_(size, {}, object_);
}

Status SramDataBuffer::replaceBuffer(std::size_t size, std::span<Piece const> content)
{
    BufferObject made;
    // The old object is untouched until the new one is whole, so for a while there must be memory
    // for both.
    if (Status const status = make_(size, content, made); status.isNegative())
        return status;
    if (Status const status = object_.remove(); status.isNegative()) {
        // Unfinished again, so that no later search finds two.
        made.write(0, &UNFINISHED, sizeof UNFINISHED);
        made.remove();
        return status;
    }
    object_ = made;
    return {};
}

/// The identifier goes last.
Status SramDataBuffer::make_(std::size_t size, std::span<Piece const> content, BufferObject& made) const
{
    // The sum of header and user area must fit into the 32-bit length of the data object.
    if (size == 0 || size > UINT32_MAX - getHeaderLen_())
        return INVALID_ARGUMENT;

    // Every listed name counts, whatever its type or owner. With 0, 1 and 3 taken, the new object
    // becomes "krdata$2".
    std::bitset<INDEX_CHARACTERS.size()> used;
    for (Runtime::ModuleEntry const& entry : listCandidates())
        used.set(indexOf(entry));
    if (used.all())
        return NO_FREE_OBJECT_NAME;
    std::size_t index = 0;
    while (used[index])
        ++index;

    std::string const name = std::string(PREFIX) + INDEX_CHARACTERS[index];
    BufferObject object;
    Status status = object.create(name.c_str(), static_cast<std::uint32_t>(getHeaderLen_() + size));
    if (status.isNegative())
        return status;
    // After the first failure the remaining writes are skipped, the identifier's included, so a
    // partly filled object never looks whole.
    auto const write = [&](std::size_t offset, void const* source, std::size_t length) {
        if (status.isZero())
            status =
                object.write(static_cast<std::uint32_t>(offset), source, static_cast<std::uint32_t>(length));
    };
    // The name goes before the content, so that an object cut off while its content is written can
    // be recognised as this owner's.
    write(sizeof IDENTIFIER, head_.data() + sizeof IDENTIFIER, head_.size() - sizeof IDENTIFIER);
    for (Piece const& piece : content)
        if (!piece.bytes.empty())
            write(getHeaderLen_() + piece.offset, piece.bytes.data(), piece.bytes.size());
    write(0, head_.data(), sizeof IDENTIFIER);
    if (status.isNegative()) {
        object.remove();
        return status;
    }
    made = object;
    return {};
}

Status SramDataBuffer::exit()
{
    return object_.memory().empty() ? Status{} : object_.remove();
}

std::span<std::byte> SramDataBuffer::memory() const
{
    return userArea_(object_);
}

std::span<std::byte> SramDataBuffer::userArea_(BufferObject const& object) const
{
    // An object shorter than its header gives an empty area instead of a span past its end.
    return object.memory().subspan(std::min(getHeaderLen_(), object.memory().size()));
}

std::size_t SramDataBuffer::getHeaderLen_() const
{
    // For owner "Rec1" the head takes 4 + 4 + 1 = 9 bytes, and the user area begins at 12.
    return static_cast<std::size_t>(llvm::alignTo<4>(head_.size()));
}

} // namespace kora::KrData
