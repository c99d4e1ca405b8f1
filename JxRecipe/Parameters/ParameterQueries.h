/// What a save and a load do with each parameter that they are offered, in either format.
#pragma once

#include "JxRecipe/Parameters/HeaderParameter.h"

namespace kora::KrRecipe {

class WriteQuery final : public IParameterQuery {
public:
    WriteQuery(StorageContext const& context, StatusListener& listener, IParameterWriter& writer)
        : context_(context), listener_(listener), writer_(writer)
    {
    }

    void nextParameter(IParameter& parameter) override
    {
        anyWritten_ |= parameter.write(context_, listener_, writer_);
    }

    bool anyWritten() const { return anyWritten_; }

private:
    StorageContext const context_;
    StatusListener& listener_;
    IParameterWriter& writer_;
    bool anyWritten_ = false;
};

/// The content of a recipe file, ready to be read parameter by parameter in any order.
class IRecipeReader : public IParameterReader {
public:
    /// Goes to the first parameter of that name, if there is one.
    virtual bool seek(llvm::StringRef name) = 0;
};

/// Leaves a parameter alone that the file does not have.
class ReadQuery final : public IParameterQuery {
public:
    ReadQuery(StorageContext const& context, StatusListener& listener, IRecipeReader& reader)
        : context_(context), listener_(listener), reader_(reader)
    {
    }

    void nextParameter(IParameter& parameter) override
    {
        if (!reader_.seek(llvm::StringRef(parameter.name()).trim()))
            return;
        anyFound_ |= !isHeaderParameter(parameter);
        parameter.read(context_, listener_, reader_);
    }

    /// The file has a registered PV, of whatever category.
    bool anyFound() const { return anyFound_; }

private:
    StorageContext const context_;
    StatusListener& listener_;
    IRecipeReader& reader_;
    bool anyFound_ = false;
};

} // namespace kora::KrRecipe
