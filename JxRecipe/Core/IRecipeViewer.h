#pragma once

#include "Platform/Model/IService.h"

namespace kora::KrRecipe {

class IRecipeCore;

/// What a recipe core tells the screens at and below its node: from the file block's task or, during
/// that block's teardown, from the deferred context. The core holds no lock meanwhile. Screens on links
/// nested below the core's hear it too, so a viewer heeds only the core it serves.
class IRecipeViewer : public IService {
public:
    static constexpr VN::IfIdentifierType id_{SERVICE_VERSION, 0xCF4F4B74};
    static constexpr char const* NAME = "kora.Recipe.Viewer";

    virtual void fileDeviceChanged(IRecipeCore const& core) = 0;
    /// A load has ended, whatever its outcome.
    virtual void loadedFileChanged(IRecipeCore const& core) = 0;
};

} // namespace kora::KrRecipe
