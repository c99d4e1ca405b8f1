/*
 * Keeps its own copy of the recipe files and shows a scrolled page of them in the structure shared
 * with the program. `replace` exchanges the files, `update` moves the page and rewrites its lines
 * only on a change, and `nameAt` turns a line of the page back into a file name.
 */
#include "KrRecipe/Screen/RecipeList.h"

#include "JxBase/CString.h"
#include "JxCmp/Time/TimePrinter.h"
#include "JxRecipe/Storage/SignatureFile.h"

namespace kora::KrRecipe {
namespace {

constexpr char const* LAST_MODIFIED_TIME_FORMAT = "%Y-%m-%d %H:%M:%S";

} // namespace

void RecipeList::setUp(KrRecipeUISetupType& setup)
{
    // `update` writes as many lines as this size says, so it must not exceed the arrays of the
    // page.
    std::uint16_t size = setup.RecipeListSize;
    if (size == 0 || size > MAX_PAGE_SIZE)
        setup.RecipeListSize = size = MAX_PAGE_SIZE;
    lines_ = ScrollList(size, setup.RecipeListScrollWindow);
}

void RecipeList::replace(std::vector<IStorageItem*> const& listing)
{
    files_.clear();
    // Signatures and drafts are left out, as they are not recipes to choose.
    for (IStorageItem const* item : listing)
        if (llvm::StringRef const name = item->name();
            !name.endswith(SIGNATURE_EXTENSION) && !Storage::Replacement::isDraftName(name))
            files_.push_back({item->name(), item->size(), item->lastModified()});
    lines_.rewind();
}

bool RecipeList::update(KrRecipeUIRecipeListType& page)
{
    std::uint16_t const selected = page.SelectedIndex;
    // `SelectedIndex` goes both ways: the program's choice becomes the cursor, and a cursor that
    // the scrolling has moved is written back.
    lines_.setCursor(selected);
    bool const changed = lines_.update(static_cast<std::uint32_t>(files_.size()),
                                       {page.PageUp, page.StepUp, page.PageDown, page.StepDown});
    if (lines_.cursor() != selected)
        page.SelectedIndex = static_cast<std::uint16_t>(lines_.cursor());
    if (!changed)
        return false;

    page.RangeStart = lines_.rangeStart();
    page.RangeEnd = lines_.rangeEnd();
    page.MaxSelection = static_cast<std::uint16_t>(lines_.lastSlot());
    for (std::uint32_t line = 0; line < lines_.size(); ++line)
        showLine_(page, line, fileAt_(line));
    return true;
}

char const* RecipeList::nameAt(std::uint32_t line) const
{
    RecipeName const* const file = fileAt_(line);
    return file ? file->name.c_str() : nullptr;
}

void RecipeList::clear(KrRecipeUIRecipeListType& page)
{
    page.MaxSelection = 0;
    // Blanks the full arrays, whatever page size is set up, since a static method knows no
    // instance.
    for (std::uint32_t line = 0; line < MAX_PAGE_SIZE; ++line)
        showLine_(page, line, nullptr);
}

RecipeList::RecipeName const* RecipeList::fileAt_(std::uint32_t line) const
{
    std::size_t const index = lines_.first() + line;
    return index < files_.size() ? &files_[index] : nullptr;
}

void RecipeList::showLine_(KrRecipeUIRecipeListType& page, std::uint32_t line, RecipeName const* file)
{
    copyCString(page.Names[line], file ? llvm::StringRef(file->name) : "");
    page.Sizes[line] = file ? file->size : 0;
    // Emptied first, so a line without a file keeps no old time.
    copyCString(page.LastModified[line], "");
    if (file)
        TimePrinter(file->lastModified)
            .print(LAST_MODIFIED_TIME_FORMAT, page.LastModified[line], sizeof page.LastModified[line]);
}

} // namespace kora::KrRecipe
