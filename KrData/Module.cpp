#include "JxCmp/Module/Module.h"

#include "JxCmp/Library/KrLibrary.h"

namespace kora {
namespace {

/// The module publishes no service of its own: each recorder lives in the node of its block.
void initialize(IComService* /*com*/, IService* /*library*/) {}

} // namespace

KR_API std::int32_t lib_init(std::int32_t phase)
{
    KrLibrary::init(phase, "KrData", initialize);
    return 0;
}

KR_API std::int32_t libraryExit(std::int32_t phase)
{
    KrLibrary::exit(phase);
    return 0;
}

constinit ModuleDefinition const MODULE{nullptr, lib_init, libraryExit};

} // namespace kora
