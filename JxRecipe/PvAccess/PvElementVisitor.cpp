#include "JxRecipe/PvAccess/PvElementVisitor.h"

#include "JxRecipe/PvAccess/PvAccess.h"

#include <algorithm>

namespace kora::KrRecipe {

PvElementVisitor::PvElementVisitor(IParameterVisitor& visitor, llvm::StringRef baseName)
    : visitor_(visitor), baseName_(baseName)
{
    current_->load(baseName, "");
    depth_ = baseDepth_ = std::max<std::size_t>(current_->size(), 1) - 1;
}

Status PvElementVisitor::visit(PvElement& element)
{
    std::swap(current_, previous_);
    current_->load(baseName_, element.name());
    closeDownTo_(std::max(current_->compare(*previous_), baseDepth_));

    std::uintptr_t const address = element.address();
    if (address == 0)
        return NULL_REFERENCE;

    while (depth_ + 1 < current_->size())
        writeStructure_();
    char const* const name = depth_ == baseDepth_ ? fullName() : current_->leafName();
    visitor_.visitVariable({name, fullName(), address, element.type(), element.size(), NO_INDEX});
    return {};
}

void PvElementVisitor::closeDownTo_(std::size_t depth)
{
    for (; depth_ > depth; --depth_)
        visitor_.visitStructureEnd();
}

void PvElementVisitor::writeStructure_()
{
    llvm::SmallString<256> path(current_->fullName(depth_));
    llvm::SmallString<256> name(depth_ == baseDepth_ ? path.str() : current_->name(depth_));
    visitor_.visitStructureStart(path.c_str(), name.c_str(), NO_INDEX);
    ++depth_;
}

} // namespace kora::KrRecipe
