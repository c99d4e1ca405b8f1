/// The names of the IEC types, and small questions about a PV.
#pragma once

#include "JxRecipe/PvAccess/ParameterVisitor.h"

#include <llvm/ADT/StringRef.h>

#include <optional>

namespace kora::KrRecipe::PvSystem {

/// "OTHER" for a code that has no name.
char const* getNameForType(PvType type);
/// The name must match exactly.
std::optional<PvType> getTypeFromName(llvm::StringRef name);

/// The type of the PV, or of each element of an array PV; none where the runtime knows no such PV.
std::optional<PvType> getPvType(char const* name);
bool isPvNameValid(char const* name);
bool isPvEnum(char const* name);
/// The name of a structure's member.
Status getPvItemName(char const* name, std::uint32_t index, char (&buffer)[Runtime::PV_ITEM_NAME_SIZE]);

/// An array index as it stands in a PV's name: `[12]`.
class IndexName {
public:
    explicit IndexName(std::uint32_t index);

    char const* c_str() const { return text_; }

private:
    char text_[sizeof "[4294967295]"] = "[";
};

} // namespace kora::KrRecipe::PvSystem
