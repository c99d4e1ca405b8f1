#pragma once

#include <llvm/ADT/SmallString.h>

#include <cstddef>

namespace kora::KrRecipe {

/// The path of a value, joined from the names of the levels that are open: `Oven.zone[2].limit`.
class NameBuilder {
public:
    void push(llvm::StringRef level)
    {
        bool const joinedByDot = !starts_.empty() && !isIndex_(level);
        starts_.push_back(path_.size());
        if (joinedByDot)
            path_ += '.';
        path_ += level;
    }

    void pop() { path_.truncate(starts_.pop_back_val()); }

    bool isEmpty() const { return starts_.empty(); }
    llvm::StringRef path() const { return path_; }
    char const* c_str() { return path_.c_str(); }

private:
    /// Like `[3]` or `b[3]`.
    static bool isIndex_(llvm::StringRef level)
    {
        llvm::StringRef const rest = level.substr(1);
        if (level.startswith("["))
            return rest.contains(']');
        return !level.startswith("]") && rest.contains('[') && rest.find(']') == rest.size() - 1;
    }

    llvm::SmallString<256> path_;
    llvm::SmallVector<std::size_t, 10> starts_;
};

} // namespace kora::KrRecipe
