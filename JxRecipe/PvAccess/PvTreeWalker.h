#pragma once

#include "JxRecipe/PvAccess/ParameterVisitor.h"

#include <llvm/ADT/SmallString.h>

namespace kora::KrRecipe {

/// Where the walks of the recipe module and of the recorder differ.
class IWalkRules {
public:
    virtual ~IWalkRules() = default;
    /// 0 when values of the type are visited; else what the visitor's `visitFailed` gets.
    virtual Status checkValueType(PvType type) const = 0;
    /// Reports that the runtime answered `cause` for a name. Answers what `visitFailed` gets.
    virtual Status reportNotLocated(char const* fullName, Status cause) = 0;
};

/// Explores a PV member by member through the runtime's PV functions, in the caller's context.
/// An enumeration is visited as a DINT.
class PvTreeWalker {
public:
    PvTreeWalker(IParameterVisitor& visitor, IWalkRules& rules) : visitor_(visitor), rules_(rules) {}

    /// Ignores white space around the name. A walk that the visitor stops leaves its levels open.
    void performWalk(char const* pvName);

private:
    void readNext_(llvm::StringRef separator, char const* name, std::int32_t index);
    void handleNode_(char const* name, std::int32_t index);
    void handleStructure_(char const* name, std::int32_t index, std::uint32_t count);
    void handleArray_(char const* name, std::uint32_t count);
    void handleValue_(char const* name, PvType type, std::uint32_t dimension);
    bool isLocated_(Runtime::Answer answer);
    void reportError_(Status status);

    IParameterVisitor& visitor_;
    IWalkRules& rules_;
    llvm::SmallString<256> fullName_;
    bool stopped_ = false;
};

} // namespace kora::KrRecipe
