#include "Host/Runtime/System.h"

#include "Host/Runtime/Task.h"
#include "Host/Runtime/Text.h"
#include "Host/Variables/ElementIteration.h"

#include <cstdio>

namespace kora::Runtime {

using Host::System;
using Host::Task;

namespace {

constexpr Answer NOT_IN_A_TASK = 1;
constexpr Answer FUNCTION_NOT_OFFERED = 2;
/// A failed assertion ends the process, and the logbook with it.
constexpr std::uint16_t ASSERTION_WARNING = 9109;

} // namespace

void ERRxwarning(std::uint16_t number, std::int32_t status, char const* text)
{
    Host::Warning const warning{number, status, std::string(Host::orEmpty(text))};
    System* system = System::currentIfAny();
    if (system)
        system->logbook.add(warning);
    if (!system || number == ASSERTION_WARNING)
        std::fprintf(stderr, "Warning %d: %s\n", number, warning.text.c_str());
}

void MEMInfo(MEMInfoBlock* block)
{
    block->freeUserMemory = block->freeDram = System::current().freeMemory;
    block->status = DONE;
}

void RTInfo(RTInfoBlock* block)
{
    Task const* task = Task::calling();
    block->cycleTime = task ? static_cast<std::uint32_t>(task->cycleTime().count()) : 0;
    block->status = task ? DONE : NOT_IN_A_TASK;
}

std::int32_t TcIsCyclicContext(std::uint32_t /*task*/)
{
    return Task::calling() != nullptr;
}

Anchor const* const* GetWqnAnchorAddress(std::uint32_t /*reserved*/)
{
    return System::current().anchorAddress();
}

Answer SystemGotSearch(char const* name, void** function, std::uint32_t* attributes)
{
    *function = Host::findElementFunction(Host::orEmpty(name));
    if (attributes)
        *attributes = 0;
    return *function ? DONE : FUNCTION_NOT_OFFERED;
}

} // namespace kora::Runtime
