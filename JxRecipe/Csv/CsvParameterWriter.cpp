/*
 * Turns parameter values into CSV rows of parameter, path, type and value. `beginParameter` sets
 * the name that the rows repeat, and the structure calls keep the path to which each value adds
 * its own name. They must come in pairs, or later paths keep a name too many.
 */
#include "JxRecipe/Csv/CsvParameterWriter.h"

namespace kora::KrRecipe {

CsvParameterWriter::CsvParameterWriter(Storage::IOutStream& stream, CsvOptions options)
    : csv_(stream, options)
{
    // These must match the reader's titles, or it takes the text for no recipe. They need no
    // `newRow`, as each later row begins with its own.
    for (char const* const title : {"Parameter", "Field", "DataType", "Value"})
        csv_.addUtf8(title);
}

bool CsvParameterWriter::addNamedInt32(char const* name, char const* type, std::int32_t value)
{
    beginRow_(name, type).addInt32(value);
    return true;
}

bool CsvParameterWriter::addNamedUInt32(char const* name, char const* type, std::uint32_t value)
{
    beginRow_(name, type).addUInt32(value);
    return true;
}

bool CsvParameterWriter::addNamedBoolean(char const* name, char const* type, bool value)
{
    beginRow_(name, type).addBoolean(value);
    return true;
}

bool CsvParameterWriter::addNamedFloat(char const* name, char const* type, double value)
{
    beginRow_(name, type).addFloat64(value);
    return true;
}

bool CsvParameterWriter::addNamedString(char const* name, char const* type, char const* value)
{
    beginRow_(name, type).addUtf8(value);
    return true;
}

bool CsvParameterWriter::beginStructure(char const* name)
{
    path_.push(name);
    return true;
}

bool CsvParameterWriter::endStructure()
{
    path_.pop();
    return true;
}

bool CsvParameterWriter::beginParameter(char const* name, char const* type)
{
    // Set before the type row is written, because that row already carries the name.
    parameter_ = name;
    return addNamedString("$Type", "STRING", type);
}

CsvWriter& CsvParameterWriter::beginRow_(char const* name, char const* type)
{
    csv_.newRow();
    csv_.addUtf8(parameter_);
    path_.push(name);
    csv_.addUtf8(path_.path());
    // Takes the value's name off again, so the next value starts from the same structure.
    path_.pop();
    csv_.addUtf8(type);
    return csv_;
}

} // namespace kora::KrRecipe
