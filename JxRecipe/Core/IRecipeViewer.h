#pragma once

#include "Platform/Model/IService.h"

namespace kora::KrRecipe {

/// What a recipe core tells the screens on its link: from the file block's task or, during that
/// block's teardown, from the deferred context. The core holds no lock meanwhile.
class IRecipeViewer : public IService {
public:
    static constexpr VN::IfIdentifierType id_{SERVICE_VERSION, 0xCF4F4B74};
    static constexpr char const* NAME = "kora.Recipe.Viewer";

    virtual void fileDeviceChanged() = 0;
    /// A load has ended, whatever its outcome.
    virtual void loadedFileChanged() = 0;
};

} // namespace kora::KrRecipe
