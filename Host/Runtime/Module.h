#pragma once

#include "Host/Runtime/Heap.h"
#include "Platform/Runtime/ModuleEntries.h"
#include "Platform/Status.h"

#include <filesystem>
#include <memory>
#include <string>

namespace kora::Host {

/// A library module in the process. Its destructor entry is called when this object ends.
class Module {
public:
    /// Opens a path, or a name such as "KrData": the library that the program is linked with, else
    /// the one beside the host's own. Throws `std::runtime_error` when it cannot.
    explicit Module(std::string const& nameOrPath);
    ~Module();

    /// Calls the constructor entry.
    Status construct(std::int32_t phase);

    /// An export of the module; null when there is none of that name.
    template <class Function = void>
    Function* find(char const* name) const
    {
        return reinterpret_cast<Function*>(find_(name));
    }

    /// The optional file of configuration defaults: `KrData.defaults` beside `libKrData.so`.
    std::filesystem::path defaultsFile() const;

    /// Zeros for a module without a heap.
    HeapStatistics heap() const;

    bool isSameLibrary(Module const& other) const { return library_ == other.library_; }

private:
    void* find_(char const* name) const;

    std::unique_ptr<void, int (*)(void*)> library_;
    Runtime::Heap const* heap_ = nullptr;
    bool constructed_ = false;
};

} // namespace kora::Host
