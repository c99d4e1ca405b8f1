#pragma once

#include "JxRecipe/Parameters/ParameterQueries.h"
#include "JxRecipe/Storage/StorageProcess.h"

namespace kora::KrRecipe {

/// A load: has the format read the file, and hands each parameter its values.
class ReadProcess final : public StorageProcess {
public:
    ReadProcess(ProcessEnvironment const& environment, IAsyncResult& callerResult, RecipeFile file,
                ReadScope::Enum scope);

    bool isLoad() const override { return true; }

    // The steps of a load, for the format.

    /// Audits the start of the load. Its end is audited however it comes.
    void auditStart();
    /// Checks the signature, if recipes are signed, of an input that was read to its end.
    Status verify(RecipeInput& input);
    /// Fills the header and the PVs, and shows the file as the one last loaded.
    void readParameters(IRecipeReader& reader, std::uint32_t fileSize);
    /// The outcome of a load whose file was read.
    Status conclude();

private:
    Status executeAsync_() override;

    ReadScope::Enum const scope_;
    bool audited_ = false;
    bool anyRegistered_ = false;
    bool anyFound_ = false;
};

} // namespace kora::KrRecipe
