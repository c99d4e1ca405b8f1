/// The memory from which a module makes its own heap, and the allocator that manages that heap.
#pragma once

#include "Platform/IecTypes.h"

#include <cstddef>
#include <cstdint>

namespace kora::Runtime {

/// Answers 0 or the number of an error.
KR_API std::int32_t ZvkAllocateMemory(std::size_t size, void** memory);
KR_API void ZvkFreeMemory(void* memory, std::size_t size);

/// Finds one of the optional functions below; null when the runtime does not offer it.
KR_API void* sysSymFindByName(char const* name);

/// The page allocator: preferred to `ZvkAllocateMemory` when both its functions are offered.
inline constexpr char const* ALLOCATE_PAGES = "allocatePages";
inline constexpr char const* FREE_PAGES = "freePages";
using AllocatePages = void* (*)(std::size_t size);
using FreePages = void (*)(void* memory, std::size_t size);

/// Tells the runtime why a module cannot start.
inline constexpr char const* REPORT_ERROR = "reportError";
using ReportError = void (*)(char const* module, char const* text);

/// A heap may be used from any context. The functions mean what their C namesakes do.
struct Heap;
KR_API Heap* tlsf_create(void* memory, std::size_t size);
KR_API void* tlsf_malloc(Heap* heap, std::size_t size);
KR_API void* tlsf_calloc(Heap* heap, std::size_t count, std::size_t size);
KR_API void* tlsf_realloc(Heap* heap, void* block, std::size_t size);
KR_API void tlsf_free(Heap* heap, void* block);

} // namespace kora::Runtime
