#pragma once

#include <llvm/ADT/SmallString.h>

#include <cstddef>

namespace kora::KrRecipe {

/// The components of a full PV name: `Rec.a[3].x` has `Rec`, `a`, `[3]` and `x`. A text that it hands
/// out is valid until the next `load`.
class PvNameInterpreter {
public:
    /// Takes the name of the element `relative` of the PV `base`.
    void load(llvm::StringRef base, llvm::StringRef relative);

    std::size_t size() const { return ends_.size(); }
    llvm::StringRef name(std::size_t index) const;
    /// The name up to and including that component.
    llvm::StringRef fullName(std::size_t index) const { return {text_.data(), ends_[index]}; }

    // These two are terminated.
    char const* fullName() const { return text_.data(); }
    char const* leafName() const { return ends_.empty() ? fullName() : name(size() - 1).data(); }

    /// How many leading components the two names have in common.
    std::size_t compare(PvNameInterpreter const& other) const;

private:
    llvm::SmallString<256> text_;
    llvm::SmallVector<std::size_t, 10> ends_;
};

} // namespace kora::KrRecipe
