#pragma once

#include "JxCmp/Screen/ScrollList.h"
#include "KrRecipe/KrRecipe.h"
#include "Platform/Services/IFileCoreService.h"

#include <string>
#include <type_traits>
#include <vector>

namespace kora::KrRecipe {

/// The listed recipe files, and the page of them that the screen shows. Only the screen uses it.
class RecipeList {
public:
    static constexpr std::uint16_t MAX_PAGE_SIZE = std::extent_v<decltype(KrRecipeUIRecipeListType::Names)>;

    /// Corrects a page size that is out of range, in `setup` too.
    void setUp(KrRecipeUISetupType& setup);

    /// Takes the files but their signatures, and goes back to the top.
    void replace(std::vector<IStorageItem*> const& listing);
    /// Follows the page's buttons. Answers whether it has filled the page anew.
    bool update(KrRecipeUIRecipeListType& page);
    /// Counted from the top of the page. Null beyond the end of the list.
    char const* nameAt(std::uint32_t line) const;

    static void clear(KrRecipeUIRecipeListType& page);

private:
    struct RecipeName {
        std::string name;
        std::uint32_t size;
        std::uint32_t lastModified;
    };

    RecipeName const* fileAt_(std::uint32_t line) const;
    static void showLine_(KrRecipeUIRecipeListType& page, std::uint32_t line, RecipeName const* file);

    std::vector<RecipeName> files_;
    ScrollList lines_;
};

} // namespace kora::KrRecipe
