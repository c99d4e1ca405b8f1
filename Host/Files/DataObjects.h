#pragma once

#include "Host/Runtime/Current.h"
#include "Platform/Runtime/DataObjects.h"

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kora::Host {

/// The data objects, each a memory-mapped file, so that killing the process is a power failure. Any
/// context may call it.
class DataObjects : public Current<DataObjects> {
public:
    using Answer = Runtime::Answer;

    static constexpr Answer INVALID_ARGUMENT = 20600;
    static constexpr Answer NAME_TAKEN = 20603;
    static constexpr Answer NO_MEMORY = 20604;
    static constexpr Answer NO_SUCH_OBJECT = 20609;

    /// Takes up the objects that an earlier process left in `directory`.
    explicit DataObjects(std::filesystem::path directory);

    /// Creating an object answers `NO_MEMORY`.
    std::atomic<bool> refusesCreation = false;

    /// The calls that change objects (create, write and delete) after so many more have no effect and
    /// answer `NO_MEMORY`, as if the power had failed, until `repair`.
    void failChangesAfter(std::uint64_t changes);
    void repair();
    /// The change named to `failChangesAfter` is still to come.
    bool isFaultPending();

    std::vector<std::string> names();
    /// Empty when there is no such object.
    std::span<std::byte> memory(std::string_view name);

    Answer list(std::uint32_t previous, std::uint32_t& next, Runtime::ModuleEntry& entry);

    /// Carries out the runtime function that takes this kind of block.
    template <class Block>
    void call(Block& block)
    {
        std::lock_guard lock(mutex_);
        if (block.enable)
            block.status = execute_(block);
    }

private:
    /// The file's first byte is the memory type; the object's own bytes start here.
    static constexpr std::size_t HEAD_SIZE = 8;

    struct Object {
        std::string name;
        std::uint32_t length;
        std::shared_ptr<std::byte> file;

        std::byte& memoryType() const { return *file; }
        std::byte* data() const { return file.get() + HEAD_SIZE; }
        std::uintptr_t address() const { return reinterpret_cast<std::uintptr_t>(data()); }
    };
    using Objects = std::map<std::uint32_t, Object>;

    Answer execute_(Runtime::DatObjCreateBlock& block);
    Answer execute_(Runtime::DatObjInfoBlock& block);
    Answer execute_(Runtime::DatObjWriteBlock& block);
    Answer execute_(Runtime::DatObjDeleteBlock& block);
    Answer execute_(Runtime::DatObjMoveBlock& block);

    Objects::iterator named_(std::string_view name);
    /// Answers `DONE` when the change is to be carried out.
    Answer admitChange_();

    std::filesystem::path const directory_;
    std::mutex mutex_;
    Objects objects_;
    std::uint32_t lastIdentifier_ = 0;
    std::optional<std::uint64_t> changesLeft_;
    bool refusedChange_ = false;
};

} // namespace kora::Host
