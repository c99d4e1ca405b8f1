/*
 * Provides modules with page memory, a symbol lookup and a heap that counts. tlsf_create places a
 * Heap in the memory it is given; blocks then come from the C allocator, and the Heap's counters
 * limit them. Room is checked before an allocation, and the counters are updated after it. The
 * created heap is also noted per thread until takeCreatedHeap collects it.
 */
#include "Host/Runtime/Heap.h"

#include "Host/Runtime/System.h"
#include "Host/Runtime/Text.h"

#include <cerrno>
#include <cstdlib>
#include <malloc.h>
#include <memory>
#include <sys/mman.h>
#include <utility>

namespace kora::Runtime {

using Host::System;

namespace {

thread_local Heap const* createdHeap = nullptr;

void* allocatePages(std::size_t size)
{
    if (System::current().refusesMemory)
        return nullptr;
    void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return memory == MAP_FAILED ? nullptr : memory;
}

void freePages(void* memory, std::size_t size)
{
    munmap(memory, size);
}

void reportError(char const* module, char const* text)
{
    std::string const line = std::string(Host::orEmpty(module)).append(": ").append(Host::orEmpty(text));
    ERRxwarning(0, 0, line.c_str());
}

std::int64_t sizeOf(void* block)
{
    // The usable size may exceed the size asked for. Adding and subtracting by the same measure
    // brings liveBytes back to 0 when the blocks are gone.
    return block ? static_cast<std::int64_t>(malloc_usable_size(block)) : 0;
}

bool hasRoom(Heap const* heap, std::uint64_t bytes, std::int64_t replacedBytes = 0)
{
    auto const used =
        static_cast<std::uint64_t>(heap->liveBytes.load(std::memory_order_relaxed) - replacedBytes);
    // Rounded-up blocks can push the use past the heap's size, so that is ruled out first; the
    // subtraction would otherwise wrap. With a size of 1000 and 990 used, 10 more fit and 11 do
    // not.
    return used <= heap->size && bytes <= heap->size - used;
}

void* counted(Heap* heap, void* block, std::int64_t replacedBytes = 0)
{
    if (block) {
        heap->allocations.fetch_add(1, std::memory_order_relaxed);
        heap->liveBytes.fetch_add(sizeOf(block) - replacedBytes, std::memory_order_relaxed);
    }
    return block;
}

} // namespace

std::int32_t ZvkAllocateMemory(std::size_t size, void** memory)
{
    *memory = allocatePages(size);
    return *memory ? 0 : ENOMEM;
}

void ZvkFreeMemory(void* memory, std::size_t size)
{
    freePages(memory, size);
}

void* sysSymFindByName(char const* name)
{
    std::string_view const wanted = Host::orEmpty(name);
    if (wanted == REPORT_ERROR)
        return reinterpret_cast<void*>(ReportError{reportError});
    if (!System::current().offersPageAllocator)
        return nullptr;
    if (wanted == ALLOCATE_PAGES)
        return reinterpret_cast<void*>(AllocatePages{allocatePages});
    return wanted == FREE_PAGES ? reinterpret_cast<void*>(FreePages{freePages}) : nullptr;
}

Heap* tlsf_create(void* memory, std::size_t size)
{
    // std::align moves memory up to the alignment and takes the padding off size, so the limit
    // stored below is what remains after it.
    if (!memory || !std::align(alignof(Heap), sizeof(Heap), memory, size))
        return nullptr;
    Heap* heap = std::construct_at(static_cast<Heap*>(memory));
    heap->size = size;
    createdHeap = heap;
    return heap;
}

void* tlsf_malloc(Heap* heap, std::size_t size)
{
    return hasRoom(heap, size) ? counted(heap, std::malloc(size)) : nullptr;
}

void* tlsf_calloc(Heap* heap, std::size_t count, std::size_t size)
{
    return hasRoom(heap, std::uint64_t{count} * size) ? counted(heap, std::calloc(count, size)) : nullptr;
}

void* tlsf_realloc(Heap* heap, void* block, std::size_t size)
{
    if (block && size == 0) {
        tlsf_free(heap, block);
        return nullptr;
    }
    // Read before realloc, which may free the old block. Its bytes count as free in the check: in
    // a heap of 1000 with 800 used, a block of 300 may grow to 500. On null the old block stays
    // valid and counted.
    std::int64_t const replacedBytes = sizeOf(block);
    return hasRoom(heap, size, replacedBytes) ? counted(heap, std::realloc(block, size), replacedBytes)
                                              : nullptr;
}

void tlsf_free(Heap* heap, void* block)
{
    if (!block)
        return;
    heap->liveBytes.fetch_sub(sizeOf(block), std::memory_order_relaxed);
    std::free(block);
}

} // namespace kora::Runtime

kora::Runtime::Heap const* kora::Host::takeCreatedHeap()
{
    // Clearing the note hands a heap out once, so it is not credited to a module constructed later
    // on this thread.
    return std::exchange(Runtime::createdHeap, nullptr);
}
