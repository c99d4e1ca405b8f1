#pragma once

#include "JxRecipe/Parameters/Parameter.h"
#include "Platform/Services/IDataService.h"

namespace kora::KrRecipe {

/// Builds the document of an XML recipe.
class DataModelParameterWriter final : public IParameterWriter {
public:
    explicit DataModelParameterWriter(IDataWriter& cursor) : cursor_(cursor) {}

    bool addNamedInt32(char const* name, char const* type, std::int32_t value) override;
    bool addNamedUInt32(char const* name, char const* type, std::uint32_t value) override;
    bool addNamedBoolean(char const* name, char const* type, bool value) override;
    bool addNamedFloat(char const* name, char const* type, double value) override;
    bool addNamedString(char const* name, char const* type, char const* value) override;
    bool beginStructure(char const* name) override;
    bool endStructure() override;
    bool beginParameter(char const* name, char const* type) override;
    bool endParameter() override { return endStructure(); }

private:
    template <class T>
    bool addProperty_(char const* name, char const* type, Status (IDataWriter::*write)(char const*, T),
                      T value);
    bool writeText_(char const* attribute, char const* text);

    IDataWriter& cursor_;
};

} // namespace kora::KrRecipe
