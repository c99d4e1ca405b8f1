#include "Host/Files/DataObjects.h"

#include "Host/Files/Descriptor.h"
#include "Host/Runtime/Text.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <set>

namespace kora::Host {

using namespace Runtime;
namespace fs = std::filesystem;

namespace {

/// An object is built under this name, which none may bear, and appears by being renamed.
constexpr char const* UNFINISHED = ".unfinished";
constexpr std::uint32_t MAX_LENGTH = 1U << 30;

bool isValidName(std::string_view name)
{
    return !name.empty() && name.size() < sizeof ModuleEntry::name && name.front() != '.' &&
           name.find('/') == std::string_view::npos;
}

} // namespace

DataObjects::DataObjects(fs::path directory) : directory_(std::move(directory))
{
    fs::create_directories(directory_);
    for (fs::path const& path : std::set<fs::path>(fs::directory_iterator(directory_), {})) {
        std::error_code error;
        std::uintmax_t const size = fs::file_size(path, error);
        if (error || !isValidName(path.filename().native()) || size <= HEAD_SIZE ||
            size - HEAD_SIZE > MAX_LENGTH)
            continue;
        auto const length = static_cast<std::uint32_t>(size - HEAD_SIZE);
        if (auto file = Descriptor(path).map(HEAD_SIZE + length))
            objects_[++lastIdentifier_] = {path.filename(), length, std::move(file)};
    }
}

std::vector<std::string> DataObjects::names()
{
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    for (auto const& [identifier, object] : objects_)
        names.push_back(object.name);
    return names;
}

std::span<std::byte> DataObjects::memory(std::string_view name)
{
    std::lock_guard lock(mutex_);
    auto const found = named_(name);
    if (found == objects_.end())
        return {};
    return {found->second.data(), found->second.length};
}

void DataObjects::failChangesAfter(std::uint64_t changes)
{
    std::lock_guard lock(mutex_);
    changesLeft_ = changes;
    refusedChange_ = false;
}

void DataObjects::repair()
{
    std::lock_guard lock(mutex_);
    changesLeft_.reset();
}

bool DataObjects::isFaultPending()
{
    std::lock_guard lock(mutex_);
    return changesLeft_ && !refusedChange_;
}

Answer DataObjects::admitChange_()
{
    if (!changesLeft_)
        return DONE;
    if (*changesLeft_ == 0) {
        refusedChange_ = true;
        return NO_MEMORY;
    }
    --*changesLeft_;
    return DONE;
}

Answer DataObjects::list(std::uint32_t previous, std::uint32_t& next, ModuleEntry& entry)
{
    std::lock_guard lock(mutex_);
    auto const found = objects_.upper_bound(previous);
    if (found == objects_.end())
        return NO_SUCH_OBJECT;
    next = found->first;
    entry = {{}, DATA_OBJECT_ENTRY};
    copyText(found->second.name, entry.name, sizeof entry.name);
    return DONE;
}

Answer DataObjects::execute_(DatObjCreateBlock& block)
{
    std::string_view const name = orEmpty(block.name);
    if (!isValidName(name) || block.length == 0)
        return INVALID_ARGUMENT;
    if (named_(name) != objects_.end())
        return NAME_TAKEN;
    if (refusesCreation || block.length > MAX_LENGTH)
        return NO_MEMORY;
    if (Answer const admitted = admitChange_(); admitted != DONE)
        return admitted;

    Descriptor const file(directory_ / UNFINISHED, O_CREAT | O_TRUNC);
    Object const object{std::string(name), block.length, file.map(HEAD_SIZE + block.length)};
    if (!object.file)
        return NO_MEMORY;
    object.memoryType() = std::byte{block.memoryType};
    std::error_code error;
    fs::rename(directory_ / UNFINISHED, directory_ / name, error);
    if (error)
        return NO_MEMORY;

    block.identifier = ++lastIdentifier_;
    block.address = object.address();
    objects_[block.identifier] = object;
    return DONE;
}

Answer DataObjects::execute_(DatObjInfoBlock& block)
{
    auto const found = named_(orEmpty(block.name));
    if (found == objects_.end())
        return NO_SUCH_OBJECT;
    block.identifier = found->first;
    block.address = found->second.address();
    block.length = found->second.length;
    block.memoryType = static_cast<std::uint8_t>(found->second.memoryType());
    return DONE;
}

Answer DataObjects::execute_(DatObjWriteBlock& block)
{
    auto const found = objects_.find(block.identifier);
    if (found == objects_.end())
        return NO_SUCH_OBJECT;
    if (!block.source || std::uint64_t{block.offset} + block.length > found->second.length)
        return INVALID_ARGUMENT;
    if (Answer const admitted = admitChange_(); admitted != DONE)
        return admitted;
    std::memmove(found->second.data() + block.offset, block.source, block.length);
    return DONE;
}

Answer DataObjects::execute_(DatObjDeleteBlock& block)
{
    if (objects_.find(block.identifier) == objects_.end())
        return NO_SUCH_OBJECT;
    if (Answer const admitted = admitChange_(); admitted != DONE)
        return admitted;
    auto const object = objects_.extract(block.identifier);
    std::error_code ignored;
    fs::remove(directory_ / object.mapped().name, ignored);
    return DONE;
}

/// All memory types are alike here, so the object stays where it is.
Answer DataObjects::execute_(DatObjMoveBlock& block)
{
    auto const found = objects_.find(block.identifier);
    if (found == objects_.end())
        return NO_SUCH_OBJECT;
    found->second.memoryType() = std::byte{block.memoryType};
    block.newIdentifier = block.identifier;
    block.address = found->second.address();
    return DONE;
}

DataObjects::Objects::iterator DataObjects::named_(std::string_view name)
{
    return std::find_if(objects_.begin(), objects_.end(),
                        [&](auto const& entry) { return entry.second.name == name; });
}

} // namespace kora::Host

namespace kora::Runtime {

using Host::DataObjects;

Answer MO_list(std::uint32_t previous, std::uint32_t* next, ModuleEntry* entry)
{
    return DataObjects::current().list(previous, *next, *entry);
}

void DatObjCreate(DatObjCreateBlock* block)
{
    DataObjects::current().call(*block);
}

void DatObjInfo(DatObjInfoBlock* block)
{
    DataObjects::current().call(*block);
}

void DatObjWrite(DatObjWriteBlock* block)
{
    DataObjects::current().call(*block);
}

void DatObjDelete(DatObjDeleteBlock* block)
{
    DataObjects::current().call(*block);
}

void DatObjMove(DatObjMoveBlock* block)
{
    DataObjects::current().call(*block);
}

} // namespace kora::Runtime
