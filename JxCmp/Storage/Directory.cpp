#include "JxCmp/Storage/Directory.h"

#include "Platform/Runtime/Call.h"

namespace kora::Storage {
namespace {

Status readEntries(Runtime::Handle directory, llvm::function_ref<void(Runtime::DirectoryEntry const&)> visit)
{
    Runtime::DirectoryEntry entry{};
    Runtime::DirReadExBlock call{
        .handle = directory, .entry = &entry, .entrySize = sizeof entry, .step = Runtime::REWIND_DIRECTORY};
    Status status = Runtime::callUntilDone(Runtime::DirReadEx, call);
    call.step = Runtime::NEXT_ENTRY;
    while (status.isZero()) {
        status = Runtime::callUntilDone(Runtime::DirReadEx, call);
        if (status.isZero())
            visit(entry);
    }
    return call.status == Runtime::NO_MORE_ENTRIES ? Status{} : status;
}

} // namespace

Status forEachEntry(char const* device, llvm::function_ref<void(Runtime::DirectoryEntry const&)> visit)
{
    Runtime::DirOpenBlock open{.device = device, .path = "."};
    if (Status const status = Runtime::callUntilDone(Runtime::DirOpen, open); status.isNegative())
        return status;

    Status const read = readEntries(open.handle, visit);
    Runtime::DirCloseBlock close{.handle = open.handle};
    Status const closed = Runtime::callUntilDone(Runtime::DirClose, close);
    // Still open, and nobody else knows the handle.
    if (closed.isNegative())
        Runtime::callUntilDone(Runtime::DirClose, close);
    return read.isNegative() ? read : closed;
}

} // namespace kora::Storage
