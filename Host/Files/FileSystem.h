#pragma once

#include "Host/Files/Device.h"
#include "Host/Files/WholeWriter.h"
#include "Host/Runtime/Clock.h"
#include "Platform/Runtime/Files.h"

#include <list>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace kora::Host {

/// The runtime's file library over the devices. Any context may call it; calls run one at a time.
/// A file's date is the controller's date at its last change.
class FileSystem : public Current<FileSystem> {
public:
    using Answer = Runtime::Answer;

    FileSystem(Clock const& clock, std::filesystem::path const& stateDirectory);

    /// The device of that name. If there is none, `directory` is created and becomes it.
    Device& mount(std::string_view name, std::filesystem::path const& directory);
    /// Null for an unknown name. A device lives as long as the controller.
    Device* find(std::string_view name);
    /// Files and directories, on all devices.
    std::size_t openHandles();

    /// Carries out the runtime function that takes this kind of block.
    template <class Block>
    void call(Block& block)
    {
        std::lock_guard lock(mutex_);
        if (block.enable)
            block.status = execute_(block);
    }

private:
    struct OpenFile {
        Device* device;
        std::filesystem::path path;
        Descriptor descriptor;
    };

    struct OpenDirectory {
        Device* device;
        std::filesystem::path path;
        std::vector<Runtime::DirectoryEntry> unread; ///< The next one last.
    };

    /// What a call's device and name come to; usable when `answer` is `DONE`.
    struct Location {
        Answer answer;
        Device* device = nullptr;
        std::filesystem::path path = {};
    };

    Answer execute_(Runtime::FileOpenBlock& block);
    Answer execute_(Runtime::FileCreateBlock& block);
    Answer execute_(Runtime::FileReadBlock& block);
    Answer execute_(Runtime::FileWriteBlock& block);
    Answer execute_(Runtime::FileCloseBlock& block);
    Answer execute_(Runtime::FileDeleteBlock& block);
    Answer execute_(Runtime::FileRenameBlock& block);
    Answer execute_(Runtime::FileInfoBlock& block);
    Answer execute_(Runtime::DirInfoBlock& block);
    Answer execute_(Runtime::DirCreateBlock& block);
    Answer execute_(Runtime::DirDeleteExBlock& block);
    Answer execute_(Runtime::DirOpenBlock& block);
    Answer execute_(Runtime::DirReadExBlock& block);
    Answer execute_(Runtime::DirCloseBlock& block);
    Answer execute_(Runtime::DevLinkBlock& block);
    Answer execute_(Runtime::DevUnlinkBlock& block);

    Location locate_(FileCall kind, char const* device, char const* name);
    Device& addDevice_(std::string_view name, std::filesystem::path const& directory);
    /// The controller's date, as the operating system keeps a file's.
    timespec fileDate_() const;

    template <class Open>
    Runtime::Handle keep_(std::map<Runtime::Handle, Open>& table, Open open);
    template <class Open>
    Answer close_(std::map<Runtime::Handle, Open>& table, Runtime::Handle handle);

    Clock const& clock_;

    std::mutex mutex_;
    WholeWriter writer_;
    std::list<Device> devices_;
    std::map<std::string, Device*, std::less<>> devicesByName_;
    std::map<Runtime::Handle, std::string> links_;
    std::map<Runtime::Handle, OpenFile> files_;
    std::map<Runtime::Handle, OpenDirectory> directories_;
    Runtime::Handle lastHandle_ = 0;
};

} // namespace kora::Host
