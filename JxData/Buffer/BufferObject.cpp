/*
 * Wraps the runtime's data object calls in a small copyable handle of identifier and memory span.
 * `info` and `create` fill it through `takeUp_`, and `write` and `remove` then work by the
 * identifier.
 */
#include "JxData/Buffer/BufferObject.h"

#include "Platform/Runtime/DataObjects.h"

namespace kora::KrData {
namespace {

constexpr std::uint8_t REMANENT_MEMORY = 3;
constexpr std::uint32_t CREATE_OPTION = 1;

} // namespace

template <class Block>
Status BufferObject::takeUp_(void (*function)(Block*), Block block)
{
    // `block` carries the request in and the answer out. On a failure the handle keeps what it
    // had, so a fresh one stays empty.
    Status const status = Runtime::callOnce(function, block);
    if (status.isZero()) {
        identifier_ = block.identifier;
        memory_ = {reinterpret_cast<std::byte*>(block.address), block.length};
    }
    return status;
}

Status BufferObject::info(char const* name)
{
    return takeUp_(Runtime::DatObjInfo, {.name = name});
}

Status BufferObject::create(char const* name, std::uint32_t size)
{
    return takeUp_(Runtime::DatObjCreate,
                   {.name = name, .length = size, .memoryType = REMANENT_MEMORY, .option = CREATE_OPTION});
}

Status BufferObject::write(std::uint32_t offset, void const* source, std::uint32_t length)
{
    Runtime::DatObjWriteBlock block{
        .identifier = identifier_, .offset = offset, .source = source, .length = length};
    return Runtime::callOnce(Runtime::DatObjWrite, block);
}

Status BufferObject::remove()
{
    Runtime::DatObjDeleteBlock block{.identifier = identifier_};
    Status const status = Runtime::callOnce(Runtime::DatObjDelete, block);
    // Forgotten only once the object is gone; after a failure the handle still names it.
    if (status.isZero())
        *this = {};
    return status;
}

} // namespace kora::KrData
