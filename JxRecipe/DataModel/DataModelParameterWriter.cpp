#include "JxRecipe/DataModel/DataModelParameterWriter.h"

#include "JxRecipe/DataModel/DataModelNames.h"

namespace kora::KrRecipe {

using namespace DataModelNames;

template <class T>
bool DataModelParameterWriter::addProperty_(char const* name, char const* type,
                                            Status (IDataWriter::*write)(char const*, T), T value)
{
    cursor_.beginElement(PROPERTY);
    bool const accepted =
        writeText_(ID, name) && writeText_(DATA_TYPE, type) && !(cursor_.*write)(VALUE, value).isNegative();
    cursor_.endElement();
    return accepted;
}

bool DataModelParameterWriter::addNamedInt32(char const* name, char const* type, std::int32_t value)
{
    return addProperty_(name, type, &IDataWriter::writeSignedAttribute, value);
}

bool DataModelParameterWriter::addNamedUInt32(char const* name, char const* type, std::uint32_t value)
{
    return addProperty_(name, type, &IDataWriter::writeUnsignedAttribute, value);
}

bool DataModelParameterWriter::addNamedBoolean(char const* name, char const* type, bool value)
{
    return addProperty_(name, type, &IDataWriter::writeBoolAttribute, value);
}

bool DataModelParameterWriter::addNamedFloat(char const* name, char const* type, double value)
{
    return addProperty_(name, type, &IDataWriter::writeDoubleAttribute, value);
}

bool DataModelParameterWriter::addNamedString(char const* name, char const* type, char const* value)
{
    return addProperty_(name, type, &IDataWriter::writeAttribute, value);
}

bool DataModelParameterWriter::beginStructure(char const* name)
{
    cursor_.beginElement(GROUP);
    return writeText_(ID, name);
}

bool DataModelParameterWriter::endStructure()
{
    cursor_.endElement();
    return true;
}

bool DataModelParameterWriter::beginParameter(char const* name, char const* type)
{
    cursor_.beginElement(ELEMENT);
    return writeText_(NAME, name) && writeText_(TYPE, type);
}

bool DataModelParameterWriter::writeText_(char const* attribute, char const* text)
{
    return !cursor_.writeAttribute(attribute, text).isNegative();
}

} // namespace kora::KrRecipe
