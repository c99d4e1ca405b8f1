#pragma once

#include "JxRecipe/Parameters/NameBuilder.h"
#include "JxRecipe/Parameters/ParameterQueries.h"
#include "Platform/Services/IDataService.h"

#include <map>
#include <string_view>

namespace kora::KrRecipe {

/// Reads the document of an XML recipe. It indexes the top-level elements once, and is the only one to
/// move the cursor. Each search reports the nameless elements that lie before its goal.
class DataModelParameterReader final : public IRecipeReader, private IParameterValue {
public:
    /// Reports a document that has no parameter at all.
    DataModelParameterReader(IDataReader& cursor, StatusListener& listener);

    bool seek(llvm::StringRef name) override;
    void traverse(char const* type, IRecipeVisitor& visitor) override;

private:
    struct Entry {
        std::uint32_t position; ///< Among the siblings, counted from the first element.
        std::uint32_t namelessBefore;
    };

    bool toFirstElement_();
    void moveTo_(std::uint32_t position);
    bool checkElement_(llvm::StringRef type, IRecipeVisitor& visitor);
    bool enter_(IRecipeVisitor& visitor);
    void visitProperty_(IRecipeVisitor& visitor);
    bool require_(char const* attribute, IRecipeVisitor& visitor);
    void report_(llvm::StringRef text, Status status, IRecipeVisitor& visitor);

    // The data service reports a value that does not convert to its validator, and delivers 0.
    Status valueAsInt32(std::int32_t& value) override;
    Status valueAsUInt32(std::uint32_t& value) override;
    Status valueAsBoolean(bool& value) override;
    Status valueAsFloat(double& value) override;
    Status valueAsString(char const*& value) override;

    IDataReader& cursor_;
    StatusListener& listener_;
    std::map<std::string_view, Entry> index_;
    std::uint32_t nameless_ = 0;
    std::uint32_t position_ = 0; ///< Of the cursor, between the traversals.
    NameBuilder path_;
};

} // namespace kora::KrRecipe
