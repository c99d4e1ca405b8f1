#pragma once

#include "JxRecipe/Parameters/Parameter.h"

#include <string>

namespace kora::KrRecipe {

/// A registered PV. Each problem is reported and skips only the value concerned. A load writes to
/// nothing but this PV, whatever the file names.
class PvNamedParameter final : public IParameter {
public:
    PvNamedParameter(llvm::StringRef name, llvm::StringRef category) : name_(name), category_(category) {}

    char const* name() const override { return name_.c_str(); }
    bool write(StorageContext const& context, StatusListener& listener, IParameterWriter& writer) override;
    bool read(StorageContext const& context, StatusListener& listener, IParameterReader& reader) override;

private:
    std::string const name_;
    std::string const category_;
};

} // namespace kora::KrRecipe
