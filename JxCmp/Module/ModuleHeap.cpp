/*
 * Gives the module a heap of its own: one block of fixed size from the runtime, managed by TLSF,
 * behind both the C allocation functions and `operator new` and `delete`. `reserve` must succeed
 * before the first allocation, and no block may be used after `release`. The forms of `new`
 * defined here end in `__wrap_malloc`, those of `delete` in `__wrap_free`.
 */
#include "JxCmp/Log/Assert.h"
#include "JxCmp/Module/Module.h"
#include "Platform/Runtime/Memory.h"

#include <new>

namespace kora::ModuleHeap {
namespace {

constexpr std::size_t HEAP_SIZE = std::size_t{KORA_MODULE_HEAP_KIB} * 1024;

void* memory = nullptr;
// Chosen together with the allocator, because memory must go back through the counterpart of the
// function that gave it.
Runtime::FreePages giveBack = nullptr;
Runtime::Heap* managed = nullptr;

template <class Function>
Function optionalFunction(char const* name)
{
    return reinterpret_cast<Function>(Runtime::sysSymFindByName(name));
}

void takeMemory()
{
    auto const allocatePages = optionalFunction<Runtime::AllocatePages>(Runtime::ALLOCATE_PAGES);
    giveBack = optionalFunction<Runtime::FreePages>(Runtime::FREE_PAGES);
    // Both functions or neither: pages that could not be given back are not taken.
    if (allocatePages && giveBack) {
        memory = allocatePages(HEAP_SIZE);
        return;
    }
    giveBack = Runtime::ZvkFreeMemory;
    if (Runtime::ZvkAllocateMemory(HEAP_SIZE, &memory) != 0)
        memory = nullptr;
}

Runtime::Heap* heap()
{
    // Ends the program when an allocation comes before `reserve` or after `release`.
    if (!managed)
        Assert::fail(KORA_MODULE_NAME " is used, but the runtime has not loaded it", __FILE__, __LINE__);
    return managed;
}

} // namespace

bool reserve()
{
    takeMemory();
    managed = memory ? Runtime::tlsf_create(memory, HEAP_SIZE) : nullptr;
    if (managed)
        return true;
    // `managed` can be null although memory was taken, which then has to go back.
    release();
    if (auto const report = optionalFunction<Runtime::ReportError>(Runtime::REPORT_ERROR))
        report(KORA_MODULE_NAME, "No memory for the module heap");
    return false;
}

void release()
{
    if (memory)
        giveBack(memory, HEAP_SIZE);
    memory = nullptr;
    managed = nullptr;
}

// The linker sends the C allocations of the module, and of the libraries inside it, here.
extern "C" {

void* __wrap_malloc(std::size_t size)
{
    return Runtime::tlsf_malloc(heap(), size);
}

void* __wrap_calloc(std::size_t count, std::size_t size)
{
    return Runtime::tlsf_calloc(heap(), count, size);
}

void* __wrap_realloc(void* block, std::size_t size)
{
    return Runtime::tlsf_realloc(heap(), block, size);
}

void __wrap_free(void* block)
{
    // Freeing null is allowed even while there is no heap, so it must not reach `heap()`.
    if (block)
        Runtime::tlsf_free(heap(), block);
}

} // extern "C"
} // namespace kora::ModuleHeap

// The module does not export these, so they serve it alone.

void* operator new(std::size_t size, std::nothrow_t const& /*tag*/) noexcept
{
    // `new` must return a distinct block even for size 0.
    return kora::ModuleHeap::__wrap_malloc(size == 0 ? 1 : size);
}

void* operator new[](std::size_t size, std::nothrow_t const& tag) noexcept
{
    return operator new(size, tag);
}

void* operator new(std::size_t size)
{
    if (void* const block = operator new(size, std::nothrow))
        return block;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    return operator new(size);
}

void operator delete(void* block) noexcept
{
    kora::ModuleHeap::__wrap_free(block);
}

void operator delete[](void* block) noexcept
{
    operator delete(block);
}

void operator delete(void* block, std::size_t /*size*/) noexcept
{
    operator delete(block);
}

void operator delete[](void* block, std::size_t /*size*/) noexcept
{
    operator delete(block);
}
