/*
 * Carries out file, directory and device-link calls on real directories. A call by name goes
 * through `locate_`, which finds the device, has it admit the call and resolves the path; a call
 * by handle looks up its table and asks the stored device. Answers are tested as conditions
 * throughout, which relies on `DONE` being zero. The private methods take no lock: `call`,
 * `mount`, `find` and `openHandles` hold the mutex around them. Files, directories and links draw
 * their handles from one counter, and writes go through `writer_`, so that an interrupted one can
 * be undone.
 */
#include "Host/Files/FileSystem.h"

#include "Host/Runtime/Text.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace kora::Host {

using namespace Runtime;
namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t MAX_FILE_SIZE = std::numeric_limits<std::uint32_t>::max();

// Call it straight after the failing system call, before another one can overwrite `errno`.
Answer answerForErrno()
{
    switch (errno) {
    case ENOENT:
    case ENOTDIR: return FILE_NOT_FOUND;
    case EEXIST: return FILE_EXISTS;
    case EISDIR:
    case ENAMETOOLONG: return INVALID_NAME;
    case ENOSPC: return DEVICE_FULL;
    default: return DEVICE_FAILED;
    }
}

/// Succeeds only for a plain file whose size the runtime can tell.
Answer inspectFile(fs::path const& path, struct stat& facts)
{
    if (stat(path.c_str(), &facts) != 0)
        return answerForErrno();
    if (!S_ISREG(facts.st_mode))
        return FILE_NOT_FOUND;
    // The blocks carry a file's size in 32 bits: 4294967295 bytes still pass, one more does not.
    return facts.st_size <= MAX_FILE_SIZE ? DONE : DEVICE_FAILED;
}

// With the error code passed in, a path that is missing or cannot be examined gives false instead
// of an exception.
bool isDirectory(fs::path const& path)
{
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

/// The directory's files, oldest first and then by name, so that no run depends on the order in which
/// the operating system happens to keep them.
Answer listFiles(fs::path const& directory, std::vector<DirectoryEntry>& entries)
{
    std::vector<std::tuple<time_t, long, std::string>> files;
    std::error_code error;
    // Subdirectories fail `inspectFile` and are left out, as is a file that disappears during the
    // loop.
    for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error))
        if (struct stat facts{}; inspectFile(it->path(), facts) == DONE)
            files.emplace_back(facts.st_mtim.tv_sec, facts.st_mtim.tv_nsec, it->path().filename());
    if (error)
        return isDirectory(directory) ? DEVICE_FAILED : DIRECTORY_NOT_FOUND;

    std::sort(files.begin(), files.end());
    // Cleared only once the directory has been read, so a failed rewind leaves the unread entries
    // as they were.
    entries.clear();
    for (auto const& [seconds, nanoseconds, name] : files) {
        DirectoryEntry& entry = entries.emplace_back();
        copyText(name, entry.name, sizeof entry.name);
        entry.date = static_cast<std::uint32_t>(seconds);
    }
    return DONE;
}

// The pointer stays good until that handle is erased, since a map does not move its elements when
// others come or go.
template <class Open>
Open* lookUp(std::map<Handle, Open>& table, Handle handle)
{
    auto const found = table.find(handle);
    return found == table.end() ? nullptr : &found->second;
}

} // namespace

// Constructing `writer_` undoes a write that an earlier process left half done, before any call
// can reach the file. The state directory must exist already: opening the record creates the file
// but not its directory, and failure throws.
FileSystem::FileSystem(Clock const& clock, fs::path const& stateDirectory)
    : clock_(clock), writer_(stateDirectory / "write-intent")
{
}

Device& FileSystem::mount(std::string_view name, fs::path const& directory)
{
    std::lock_guard lock(mutex_);
    // For a name already in use `directory` is ignored and not created.
    if (auto const found = devicesByName_.find(name); found != devicesByName_.end())
        return *found->second;
    fs::create_directories(directory);
    return addDevice_(name, directory);
}

Device* FileSystem::find(std::string_view name)
{
    std::lock_guard lock(mutex_);
    auto const found = devicesByName_.find(name);
    return found == devicesByName_.end() ? nullptr : found->second;
}

std::size_t FileSystem::openHandles()
{
    std::lock_guard lock(mutex_);
    return files_.size() + directories_.size();
}

template <class Open>
Handle FileSystem::keep_(std::map<Handle, Open>& table, Open open)
{
    // Each entry in a table counts once on its device; `close_` takes the count back.
    open.device->countHandles_(+1);
    table.emplace(++lastHandle_, std::move(open));
    return lastHandle_;
}

template <class Open>
Answer FileSystem::close_(std::map<Handle, Open>& table, Handle handle)
{
    Open const* open = lookUp(table, handle);
    // If the device refuses, the handle stays open and the close can be tried again. An unknown
    // handle returns here too, so `open` is not null below.
    if (Answer const answer = open ? open->device->admit_(FileCall::Close) : INVALID_HANDLE)
        return answer;
    // Must come before the erase, which destroys the entry that `open` points to.
    open->device->countHandles_(-1);
    table.erase(handle);
    return DONE;
}

Answer FileSystem::execute_(FileOpenBlock& block)
{
    auto const [refusal, device, path] = locate_(FileCall::Open, block.device, block.name);
    struct stat facts {};
    // Checked before opening, so that a directory gives `FILE_NOT_FOUND`. The size found here
    // becomes `block.length` and does not follow later writes.
    if (Answer const answer = refusal ? refusal : inspectFile(path, facts))
        return answer;
    Descriptor file(path);
    if (!file)
        return answerForErrno();
    block.length = static_cast<std::uint32_t>(facts.st_size);
    block.handle = keep_(files_, {device, path, std::move(file)});
    return DONE;
}

Answer FileSystem::execute_(FileCreateBlock& block)
{
    auto const [refusal, device, path] = locate_(FileCall::Create, block.device, block.name);
    if (refusal)
        return refusal;
    // `O_EXCL` makes the check and the creation one step: an existing file is left alone and gives
    // `FILE_EXISTS`.
    Descriptor file(path, O_CREAT | O_EXCL);
    if (!file)
        return answerForErrno();
    file.setDate(fileDate_());
    block.handle = keep_(files_, {device, path, std::move(file)});
    return DONE;
}

Answer FileSystem::execute_(FileReadBlock& block)
{
    OpenFile const* file = lookUp(files_, block.handle);
    if (Answer const answer = file ? file->device->admit_(FileCall::Read) : INVALID_HANDLE)
        return answer;
    // Reading past the end fails as a whole: at offset 90 of a 100-byte file, a read of 20 puts 10
    // bytes in the destination and answers `DEVICE_FAILED`.
    return file->descriptor.read(block.offset, block.destination, block.length) ? DONE : DEVICE_FAILED;
}

Answer FileSystem::execute_(FileWriteBlock& block)
{
    OpenFile const* file = lookUp(files_, block.handle);
    if (Answer const answer = file ? file->device->admit_(FileCall::Write, block.length) : INVALID_HANDLE)
        return answer;
    // Subtracting avoids a sum that wraps in 32 bits. At offset 4294967290 there is room for 5
    // bytes; a length of 6 is refused, though offset plus length would wrap to 0.
    if (block.length > MAX_FILE_SIZE - block.offset)
        return DEVICE_FULL;
    bool const written =
        writer_.write(file->descriptor, file->path, block.offset, block.source, block.length, fileDate_());
    return written ? DONE : DEVICE_FAILED;
}

Answer FileSystem::execute_(FileCloseBlock& block)
{
    return close_(files_, block.handle);
}

Answer FileSystem::execute_(FileDeleteBlock& block)
{
    Location const file = locate_(FileCall::Delete, block.device, block.name);
    if (file.answer)
        return file.answer;
    // A handle still open on the file keeps working, because the system frees the data only after
    // the last close.
    return unlink(file.path.c_str()) == 0 ? DONE : answerForErrno();
}

Answer FileSystem::execute_(FileRenameBlock& block)
{
    Location const from = locate_(FileCall::Rename, block.device, block.oldName);
    struct stat facts {};
    if (Answer const answer = from.answer ? from.answer : inspectFile(from.path, facts))
        return answer;
    // Resolved without `admit_`, so a rename counts as one call. Both names lie on the same
    // device.
    auto const to = from.device->resolve(orEmpty(block.newName));
    if (!to)
        return INVALID_NAME;
    // `std::rename` would silently replace an existing file. `lstat` also sees a symbolic link
    // whose target is gone.
    if (lstat(to->c_str(), &facts) == 0)
        return FILE_EXISTS;
    if (std::rename(from.path.c_str(), to->c_str()) != 0)
        return answerForErrno();
    // `writer_` records the path of an open file to find it again after a restart; the old path
    // would lead nowhere. Only plain files get this far, so comparing whole paths is enough.
    for (auto& [handle, file] : files_)
        if (file.path == from.path)
            file.path = *to;
    return DONE;
}

Answer FileSystem::execute_(FileInfoBlock& block)
{
    Location const file = locate_(FileCall::Info, block.device, block.name);
    struct stat facts {};
    if (Answer const answer = file.answer ? file.answer : inspectFile(file.path, facts))
        return answer;
    // Without a record the call just tells whether the file exists.
    if (block.record)
        *block.record = {static_cast<std::uint32_t>(facts.st_size), {}};
    return DONE;
}

Answer FileSystem::execute_(DirInfoBlock& block)
{
    Location const directory = locate_(FileCall::Info, block.device, block.path);
    if (directory.answer)
        return directory.answer;
    return isDirectory(directory.path) ? DONE : DIRECTORY_NOT_FOUND;
}

Answer FileSystem::execute_(DirCreateBlock& block)
{
    Location const directory = locate_(FileCall::Directory, block.device, block.name);
    if (directory.answer)
        return directory.answer;
    if (isDirectory(directory.path))
        return DIRECTORY_EXISTS;
    // Creates one level only: a missing parent gives `FILE_NOT_FOUND`, and a plain file of that
    // name `FILE_EXISTS`.
    return mkdir(directory.path.c_str(), 0777) == 0 ? DONE : answerForErrno();
}

Answer FileSystem::execute_(DirDeleteExBlock& block)
{
    Location const directory = locate_(FileCall::Directory, block.device, block.name);
    if (directory.answer)
        return directory.answer;
    if (!isDirectory(directory.path))
        return DIRECTORY_NOT_FOUND;
    std::error_code error;
    // Keeps the device's own directory from being removed. The two are compared as directories,
    // not as text, so an empty name or `.` is caught as well.
    if (fs::equivalent(directory.path, directory.device->directory(), error))
        return INVALID_NAME;
    fs::remove_all(directory.path, error);
    return error ? DEVICE_FAILED : DONE;
}

Answer FileSystem::execute_(DirOpenBlock& block)
{
    auto const [refusal, device, path] = locate_(FileCall::Directory, block.device, block.path);
    OpenDirectory directory{device, path, {}};
    // The list is taken now; files created later show up only after a rewind.
    if (Answer const answer = refusal ? refusal : listFiles(path, directory.unread))
        return answer;
    block.handle = keep_(directories_, std::move(directory));
    return DONE;
}

Answer FileSystem::execute_(DirReadExBlock& block)
{
    OpenDirectory* directory = lookUp(directories_, block.handle);
    if (Answer const answer = directory ? directory->device->admit_(FileCall::Directory) : INVALID_HANDLE)
        return answer;
    // A rewind reads the directory anew and delivers no entry, so it comes before the check of the
    // entry buffer.
    if (block.step == REWIND_DIRECTORY)
        return listFiles(directory->path, directory->unread);
    if (!block.entry || block.entrySize < sizeof(DirectoryEntry))
        return DEVICE_FAILED;
    if (directory->unread.empty())
        return NO_MORE_ENTRIES;
    *block.entry = directory->unread.back();
    directory->unread.pop_back();
    return DONE;
}

Answer FileSystem::execute_(DirCloseBlock& block)
{
    return close_(directories_, block.handle);
}

/// The parameter is the path of a directory.
Answer FileSystem::execute_(DevLinkBlock& block)
{
    std::string_view const name = orEmpty(block.device);
    if (name.empty())
        return INVALID_NAME;
    if (devicesByName_.contains(name))
        return DEVICE_EXISTS;
    // Unlike `mount`, a link does not create the directory.
    if (!isDirectory(orEmpty(block.parameter)))
        return DIRECTORY_NOT_FOUND;
    addDevice_(name, block.parameter);
    block.handle = ++lastHandle_;
    // Only linked devices are entered here, so a mounted one has no handle by which it could be
    // unlinked.
    links_.emplace(block.handle, name);
    return DONE;
}

Answer FileSystem::execute_(DevUnlinkBlock& block)
{
    auto const link = links_.extract(block.handle);
    if (!link)
        return INVALID_HANDLE;
    // The name becomes free at once, but the `Device` stays in `devices_` because open handles
    // point to it. Vanished, it refuses their reads and writes and still lets them close. The name
    // is sure to be found, since nothing else removes names.
    devicesByName_.extract(link.mapped()).mapped()->vanish();
    return DONE;
}

FileSystem::Location FileSystem::locate_(FileCall kind, char const* device, char const* name)
{
    auto const found = devicesByName_.find(orEmpty(device));
    if (found == devicesByName_.end())
        return {DEVICE_UNKNOWN};
    // Admitted before the name is resolved, so a call with an invalid name is counted and can use
    // up a fault. An unknown device counts nothing.
    if (Answer const answer = found->second->admit_(kind))
        return {answer};
    auto path = found->second->resolve(orEmpty(name));
    return path ? Location{DONE, found->second, std::move(*path)} : Location{INVALID_NAME};
}

Device& FileSystem::addDevice_(std::string_view name, fs::path const& directory)
{
    // A list keeps its elements in place, as the pointers in `devicesByName_` and the open handles
    // need. The absolute path keeps recorded paths valid if a later process starts in another
    // directory.
    Device& device = devices_.emplace_back(fs::absolute(directory));
    devicesByName_.emplace(name, &device);
    return device;
}

timespec FileSystem::fileDate_() const
{
    Duration const date = clock_.date().time_since_epoch();
    // Rounding down keeps `tv_nsec` from going negative: 0.25 s before the epoch becomes -1 s and
    // 750000000 ns.
    auto const seconds = std::chrono::floor<std::chrono::seconds>(date);
    timespec now{};
    now.tv_sec = static_cast<time_t>(seconds.count());
    now.tv_nsec = static_cast<long>(std::chrono::nanoseconds{date - seconds}.count());
    return now;
}

} // namespace kora::Host
