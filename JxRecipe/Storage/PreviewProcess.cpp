/*
 * Reads the configuration anew, clears the header and has the format fill it through `readHeader`.
 */
#include "JxRecipe/Storage/PreviewProcess.h"

#include "JxCmp/StatusWords.h"
#include "JxRecipe/StatusWords.h"

#include <new>

namespace kora::KrRecipe {

Status PreviewProcess::execute()
{
    configuration_ = RecipeConfiguration::read(*node_, format_.section);
    // No signature is checked here, so the format gets no pass phrase.
    configuration_.signaturePassPhrase.reset();
    header_.reset();
    // Raised before the name is checked, so refused previews count too.
    ++header_.readCount;
    if (!file_.path.staysOnDevice() || Storage::Replacement::isDraftName(file_.path.c_str()))
        return INVALID_FILE_NAME;
    try {
        return format_.preview(*this);
    } catch (std::bad_alloc const&) {
        return OUT_OF_MEMORY;
    }
}

void PreviewProcess::readHeader(IRecipeReader& reader)
{
    HeaderParameter parameter(header_);
    ReadQuery({}, listener_, reader).nextParameter(parameter);
}

} // namespace kora::KrRecipe
