#pragma once

#include "JxRecipe/PvAccess/PvElement.h"
#include "JxRecipe/PvAccess/PvNameInterpreter.h"

namespace kora::KrRecipe {

/// Turns the flat scalars of the runtime's iteration into a walk: their names tell where a structure
/// starts and ends. An array reaches the visitor as a structure whose members are named `[0]`, `[1]`.
class PvElementVisitor {
public:
    /// `baseName` names the iterated PV and outlives the object.
    PvElementVisitor(IParameterVisitor& visitor, llvm::StringRef baseName);
    /// Closes the structures that are still open.
    ~PvElementVisitor() { closeDownTo_(baseDepth_); }

    /// Answers `NULL_REFERENCE`, and visits nothing, for an element behind a reference to nowhere.
    Status visit(PvElement& element);
    /// Of the element given last.
    char const* fullName() const { return current_->fullName(); }

private:
    void closeDownTo_(std::size_t depth);
    void writeStructure_();

    IParameterVisitor& visitor_;
    llvm::StringRef const baseName_;
    PvNameInterpreter names_[2];
    PvNameInterpreter* current_ = &names_[0];
    PvNameInterpreter* previous_ = &names_[1];
    std::size_t baseDepth_;
    std::size_t depth_; ///< The leading components that are open structures, or lie above the PV.
};

} // namespace kora::KrRecipe
