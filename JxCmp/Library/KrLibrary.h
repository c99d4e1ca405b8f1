#pragma once

#include "JxCmp/Library/KrLibraryInfo.h"
#include "Platform/Model/IComService.h"

#include <cstdint>

namespace kora {

/// The module as the runtime sees it: its start, and the library service that owns its services.
///
/// The loader calls `init` before any block runs and `exit` after the last. In between, any context
/// may call the rest.
class KrLibrary {
public:
    static constexpr char const* DEFAULT_NAME = "kora.Library";

    /// Publishes the module's own services, once the library service is registered.
    using Publish = void (*)(IComService* com, IService* library);

    /// Starts the module in the phases that are meant for it. `name` must outlive the module.
    static Status init(std::int32_t phase, char const* name, Publish publish = nullptr);
    static Status exit(std::int32_t phase);

    /// The library service; null before the start.
    static IService* getHandle();
    static KrLibraryInfo const* getInfo();
    static char const* getName();

    /// Work under way holds the library service. Both answer the new count, or -1 before the start.
    static std::int32_t incrementReferenceCount();
    static std::int32_t decrementReferenceCount();

    static Status initFaceplate(char const* libraryText, char const* resources);
};

namespace Internal {

/// Gives the library its information. Only the first call's tables count.
KrLibraryInfo const* registerLibraryInfo(StringArrayData const* texts, std::uint32_t const* words);

} // namespace Internal
} // namespace kora
