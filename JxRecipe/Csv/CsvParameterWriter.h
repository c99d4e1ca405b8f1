#pragma once

#include "JxRecipe/Csv/CsvWriter.h"
#include "JxRecipe/Parameters/NameBuilder.h"
#include "JxRecipe/Parameters/Parameter.h"

namespace kora::KrRecipe {

/// Writes the rows of a CSV recipe: a title, and for each parameter its type and a row per value.
///
///     Parameter;Field;DataType;Value
///     gOven;$Type;STRING;PvParameter
///     gOven;gOven.zone[0].limit;REAL;1,5
class CsvParameterWriter final : public IParameterWriter {
public:
    CsvParameterWriter(Storage::IOutStream& stream, CsvOptions options);

    bool addNamedInt32(char const* name, char const* type, std::int32_t value) override;
    bool addNamedUInt32(char const* name, char const* type, std::uint32_t value) override;
    bool addNamedBoolean(char const* name, char const* type, bool value) override;
    bool addNamedFloat(char const* name, char const* type, double value) override;
    bool addNamedString(char const* name, char const* type, char const* value) override;
    bool beginStructure(char const* name) override;
    bool endStructure() override;
    bool beginParameter(char const* name, char const* type) override;
    bool endParameter() override { return true; }

private:
    /// Writes all of a row but its value.
    CsvWriter& beginRow_(char const* name, char const* type);

    CsvWriter csv_;
    llvm::SmallString<256> parameter_;
    NameBuilder path_;
};

} // namespace kora::KrRecipe
