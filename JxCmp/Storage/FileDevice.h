#pragma once

#include "Platform/Runtime/Files.h"

#include <llvm/ADT/SmallString.h>

namespace kora {

/// A file device by name. One context uses it, and never a cyclic task: every call waits.
class FileDevice {
public:
    explicit FileDevice(char const* name) : name_(llvm::StringRef(name)) {}

    bool checkValid();

    /// Has the runtime make the device of the place that `parameter` describes.
    Status link(char const* parameter);
    Status unlink();

    /// Both succeed when there is nothing left to do.
    Status createFolder(char const* name);
    Status removeFolder(char const* name);

private:
    llvm::SmallString<50> name_;
    Runtime::Handle handle_ = 0;
};

} // namespace kora
