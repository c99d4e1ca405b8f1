/// The least that a module is. It tells the logbook of its start and the standard error of its end.

#include "Platform/Model/IComService.h"
#include "Platform/Model/ServiceBase.h"
#include "Platform/Runtime/Memory.h"
#include "Platform/Runtime/ModuleEntries.h"
#include "Platform/Runtime/System.h"

#include <cstdio>

namespace kora::Runtime {
namespace {

constexpr std::size_t HEAP_SIZE = 8192;
void* memory = nullptr;
Heap* heap = nullptr;

struct ProbeService : ServiceBase<IService> {
    ProbeService() : ServiceBase("Probe") {}
    ~ProbeService() override { std::fputs("service deleted;", stderr); }
};

} // namespace

std::int32_t moduleConstructor(std::int32_t phase)
{
    if (std::int32_t const error = ZvkAllocateMemory(HEAP_SIZE, &memory))
        return Status::fromRuntime(static_cast<Answer>(error)).word();
    heap = tlsf_create(memory, HEAP_SIZE);
    ERRxwarning(1, phase, "constructed");
    return serviceCast<IComService>(KrComHandle())->registerService(new ProbeService, nullptr).word();
}

void moduleCyclic() {}

std::int32_t moduleDestructor(std::int32_t /*phase*/)
{
    if (memory) {
        std::fputs("destructed;", stderr);
        ZvkFreeMemory(memory, HEAP_SIZE);
    }
    return 0;
}

KR_API void* probeResize(void* block, std::size_t size)
{
    return tlsf_realloc(heap, block, size);
}

} // namespace kora::Runtime
