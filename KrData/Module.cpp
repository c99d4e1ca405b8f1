#include "JxCmp/Module/Module.h"

#include "JxCmp/Library/KrLibrary.h"

namespace kora {
namespace {

std::int32_t libraryInit(std::int32_t phase)
{
    KrLibrary::init(phase, "KrData");
    return 0;
}

std::int32_t libraryExit(std::int32_t phase)
{
    KrLibrary::exit(phase);
    return 0;
}

} // namespace

ModuleDefinition const MODULE{nullptr, libraryInit, libraryExit};

} // namespace kora
