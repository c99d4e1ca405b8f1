/// What the parameters of a recipe and its file formats know of each other. Texts are UTF-8, and valid
/// during the call that hands them over. The `type` of a value is the name of its IEC type.
#pragma once

#include "JxRecipe/Parameters/StatusListener.h"

#include <llvm/ADT/StringRef.h>

#include <cstdint>

namespace kora::KrRecipe {

/// The circumstances of one save, load, preview or notification.
struct StorageContext {
    bool includesCategory(llvm::StringRef other) const { return category.empty() || category == other; }

    llvm::StringRef fileName = ""; ///< For messages.
    llvm::StringRef category = ""; ///< Empty takes every category.
    bool writeHeader = false;
};

/// Each operation answers false when the format refuses it.
class IParameterWriter {
public:
    virtual ~IParameterWriter() = default;
    virtual bool addNamedInt32(char const* name, char const* type, std::int32_t value) = 0;
    virtual bool addNamedUInt32(char const* name, char const* type, std::uint32_t value) = 0;
    virtual bool addNamedBoolean(char const* name, char const* type, bool value) = 0;
    virtual bool addNamedFloat(char const* name, char const* type, double value) = 0;
    virtual bool addNamedString(char const* name, char const* type, char const* value) = 0;
    virtual bool beginStructure(char const* name) = 0;
    virtual bool endStructure() = 0;
    /// Here `type` is the kind of parameter.
    virtual bool beginParameter(char const* name, char const* type) = 0;
    virtual bool endParameter() = 0;
};

/// A stored value. A conversion that fails reports that itself, and answers a negative status.
class IParameterValue {
public:
    virtual ~IParameterValue() = default;
    virtual Status valueAsInt32(std::int32_t& value) = 0;
    virtual Status valueAsUInt32(std::uint32_t& value) = 0;
    virtual Status valueAsBoolean(bool& value) = 0;
    virtual Status valueAsFloat(double& value) = 0;
    virtual Status valueAsString(char const*& value) = 0;
};

class IRecipeVisitor {
public:
    virtual ~IRecipeVisitor() = default;
    /// `name` is the value's whole path.
    virtual void visitValue(char const* name, char const* type, IParameterValue& value) = 0;
    virtual void visitFailed(char const* name, Status status) = 0;
};

/// Stands on one parameter of a file.
class IParameterReader {
public:
    virtual ~IParameterReader() = default;
    /// Hands over each value of the parameter, which is expected to be of the kind `type`.
    virtual void traverse(char const* type, IRecipeVisitor& visitor) = 0;
};

/// `write` and `read` answer whether a registered PV took part.
class IParameter {
public:
    virtual ~IParameter() = default;
    virtual char const* name() const = 0;
    virtual bool write(StorageContext const& context, StatusListener& listener, IParameterWriter& writer) = 0;
    virtual bool read(StorageContext const& context, StatusListener& listener, IParameterReader& reader) = 0;
};

class IParameterQuery {
public:
    virtual ~IParameterQuery() = default;
    virtual void nextParameter(IParameter& parameter) = 0;
};

} // namespace kora::KrRecipe
