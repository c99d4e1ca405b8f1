#pragma once

#include "JxRecipe/Parameters/HeaderInfo.h"
#include "JxRecipe/Parameters/Parameter.h"

namespace kora::KrRecipe {

/// Stores a recipe's header as if it were a parameter. It never counts as one that took part.
class HeaderParameter final : public IParameter {
public:
    static constexpr char const* NAME = "KrRecipe.Header";

    explicit HeaderParameter(HeaderInfo& header) : header_(header) {}

    char const* name() const override { return NAME; }
    bool write(StorageContext const& context, StatusListener& listener, IParameterWriter& writer) override;
    bool read(StorageContext const& context, StatusListener& listener, IParameterReader& reader) override;

private:
    HeaderInfo& header_;
};

inline bool isHeaderParameter(IParameter const& parameter)
{
    return llvm::StringRef(parameter.name()) == HeaderParameter::NAME;
}

} // namespace kora::KrRecipe
