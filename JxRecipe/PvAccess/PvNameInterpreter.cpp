#include "JxRecipe/PvAccess/PvNameInterpreter.h"

#include <algorithm>

namespace kora::KrRecipe {
namespace {

bool startsComponent(char c)
{
    return c == '.' || c == '[';
}

} // namespace

void PvNameInterpreter::load(llvm::StringRef base, llvm::StringRef relative)
{
    text_ = base;
    if (!relative.empty() && !startsComponent(relative.front()))
        text_ += '.';
    text_ += relative;

    ends_.clear();
    for (std::size_t i = 1; i <= text_.size(); ++i)
        if (i == text_.size() || startsComponent(text_[i]))
            ends_.push_back(i);
    text_ += '\0';
}

llvm::StringRef PvNameInterpreter::name(std::size_t index) const
{
    if (index == 0)
        return fullName(0);
    llvm::StringRef component = fullName(index).drop_front(ends_[index - 1]);
    component.consume_front(".");
    return component;
}

std::size_t PvNameInterpreter::compare(PvNameInterpreter const& other) const
{
    std::size_t common = std::min(size(), other.size());
    while (common > 0 && fullName(common - 1) != other.fullName(common - 1))
        --common;
    return common;
}

} // namespace kora::KrRecipe
