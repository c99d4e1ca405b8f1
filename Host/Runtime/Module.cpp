/*
 * Opens shared libraries and calls their entries through the dynamic loader. The handle is held
 * for the object's life, and entries are looked up in it by name. construct runs the constructor
 * entry, notes a heap created meanwhile on the same thread and marks the object, so that its end
 * calls the destructor entry.
 */
#include "Host/Runtime/Module.h"

#include <dlfcn.h>
#include <stdexcept>

namespace kora::Host {
namespace {

#ifdef KORA_KEEP_MODULES_MAPPED
constexpr int OPEN_MODE = RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE;
#else
constexpr int OPEN_MODE = RTLD_NOW | RTLD_LOCAL;
#endif

constexpr std::string_view LIBRARY_PREFIX = "lib";

std::filesystem::path libraryThatHolds(void const* address)
{
    Dl_info info{};
    return dladdr(address, &info) != 0 ? info.dli_fname : "";
}

void* openLibrary(std::string const& nameOrPath)
{
    std::filesystem::path path = nameOrPath;
    if (!path.has_parent_path()) {
        std::string const file = std::string(LIBRARY_PREFIX) + nameOrPath + ".so";
        // RTLD_NOLOAD answers a handle just for a library that is already in the process, so a
        // linked one wins over a file beside the host.
        if (void* linked = dlopen(file.c_str(), OPEN_MODE | RTLD_NOLOAD))
            return linked;
        // The constant's address lies in the host's own binary, which leads to its directory.
        path = libraryThatHolds(&LIBRARY_PREFIX).replace_filename(file);
    }
    if (void* library = dlopen(path.c_str(), OPEN_MODE))
        return library;
    throw std::runtime_error(std::string("Cannot load a module: ") + dlerror());
}

} // namespace

Module::Module(std::string const& nameOrPath) : library_(openLibrary(nameOrPath), dlclose)
{
    for (char const* entry : {"moduleConstructor", "moduleCyclic", "moduleDestructor"})
        if (!find(entry))
            throw std::runtime_error(nameOrPath + " is no module: it lacks " + entry);
}

Module::~Module()
{
    if (constructed_)
        find<decltype(Runtime::moduleDestructor)>("moduleDestructor")(Runtime::PHASE_BOOT);
}

Status Module::construct(std::int32_t phase)
{
    // Drops a heap noted earlier on this thread, so that it is not taken for this module's.
    takeCreatedHeap();
    // Set before the call, so the destructor entry also runs after a constructor entry that
    // answered an error.
    constructed_ = true;
    Status const status = find<decltype(Runtime::moduleConstructor)>("moduleConstructor")(phase);
    if (Runtime::Heap const* heap = takeCreatedHeap())
        heap_ = heap;
    return status;
}

std::filesystem::path Module::defaultsFile() const
{
    std::filesystem::path library = libraryThatHolds(find("moduleConstructor"));
    std::string name = library.stem();
    if (name.starts_with(LIBRARY_PREFIX))
        name.erase(0, LIBRARY_PREFIX.size());
    return library.replace_filename(name + ".defaults");
}

HeapStatistics Module::heap() const
{
    return heap_ ? HeapStatistics{heap_->allocations, heap_->liveBytes} : HeapStatistics{};
}

void* Module::find_(char const* name) const
{
    return dlsym(library_.get(), name);
}

} // namespace kora::Host
