#pragma once

#include "JxRecipe/Parameters/ParameterQueries.h"
#include "JxRecipe/Storage/RecipeFormat.h"
#include "JxRecipe/Storage/RecipeStreams.h"
#include "Platform/Model/IFunction.h"

namespace kora::KrRecipe {

/// Reads the header of a file in idle time. It takes the name as it is, unless it could leave the device or
/// is a draft's, checks no signature and reports nothing. It refers to no core, and so may outlive the one
/// that made it.
class PreviewProcess final : public IFunction {
public:
    PreviewProcess(RecipeFormat const& format, IRegistry& node, RecipeFile file, HeaderInfo& header)
        : format_(format), node_(&node), file_(std::move(file)), header_(header)
    {
    }

    Status execute() override;

    // For the format.

    RecipeFile const& file() const { return file_; }
    RecipeConfiguration const& configuration() const { return configuration_; }
    StatusListener& listener() { return listener_; }
    void readHeader(IRecipeReader& reader);

private:
    RecipeFormat const& format_;
    Pelon::Pointer<IRegistry> const node_;
    RecipeFile const file_;
    HeaderInfo& header_;
    RecipeConfiguration configuration_;
    VoidStatusListener listener_;
};

} // namespace kora::KrRecipe
