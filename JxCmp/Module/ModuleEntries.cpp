/*
 * Brings the module up and down for the runtime's loader. The first constructor call, whatever its
 * phase, sets up heap, information and singletons; while `constructed` holds, later phases only go
 * on to `MODULE.init`.
 */
#include "Platform/Runtime/ModuleEntries.h"

#include "JxCmp/Log/Assert.h"
#include "JxCmp/Module/Module.h"
#include "JxCmp/Primitives/ModuleStatic.h"
#include "JxCmp/StatusWords.h"

namespace kora::Runtime {
namespace {

bool constructed = false;

} // namespace

std::int32_t moduleConstructor(std::int32_t phase)
{
    if (!constructed) {
        // Comes first, since the singletons live on this heap. On failure `constructed` stays
        // false and the next call tries again.
        if (!ModuleHeap::reserve())
            return OUT_OF_MEMORY.word();
        constructed = true;
        Library::registerInfo();
        if (MODULE.initialiseStatics)
            MODULE.initialiseStatics();
    }
    return MODULE.init(phase);
}

std::int32_t moduleConstructorOnce()
{
    return constructed ? 0 : moduleConstructor(PHASE_INSTALL);
}

void moduleCyclic() {}

std::int32_t moduleDestructor(std::int32_t phase)
{
    if (!constructed)
        return 0;
    std::int32_t const status = MODULE.exit(phase);
    // The singletons are freed into the heap, so it is released after them.
    destroyModuleStatics();
    ModuleHeap::release();
    constructed = false;
    return status;
}

} // namespace kora::Runtime

/// The linker sends the module's failed `assert`s here.
extern "C" [[noreturn]] void __wrap___assert_fail(char const* expression, char const* file, unsigned line,
                                                  char const* /*function*/)
{
    kora::Assert::fail(expression, file, line);
}
