/// Operations on files by name. Each takes the runtime's first answer, and is not for cyclic tasks.
#pragma once

#include "Platform/Runtime/Files.h"

#include <llvm/ADT/StringRef.h>

#include <cstdint>
#include <string>

namespace kora::Filesystem {

class Device {
public:
    Device() = default;
    explicit Device(llvm::StringRef name) : name_(name.str()) {}

    bool isEmpty() const { return name_.empty(); }
    char const* c_str() const { return name_.c_str(); }

private:
    std::string name_;
};

/// The "<prefix>:" by which a name at its start would reach another device.
enum class DevicePrefix {
    /// A letter, then letters or digits, such as "C:" or "USB1:". For names that are given whole.
    Any,
    /// One letter, a drive such as "C:". For names printed from a pattern, whose times have colons of
    /// their own ("Line07:08.csv"); the pattern's own text is then held to `Any`.
    Drive,
};

/// A name on a device. One that ends in a backslash names a directory.
class Path {
public:
    Path() = default;
    explicit Path(llvm::StringRef text) : text_(text.str()) {}

    bool isEmpty() const { return text_.empty(); }
    bool isDirectory() const { return text_.ends_with('\\'); }
    bool isFile() const { return !isEmpty() && !isDirectory(); }
    bool hasExtension() const { return text_.find('.') != std::string::npos; }
    /// False for a name that could reach beyond its device: one that begins with a slash, a backslash or
    /// the prefix of another device, or that has a ".." component. Names come from HMIs, PLC variables
    /// and patterns, so every file call of the modules is preceded by this test.
    bool staysOnDevice(DevicePrefix refused = DevicePrefix::Any) const
    {
        return staysOnDevice(text_, refused);
    }
    static bool staysOnDevice(llvm::StringRef name, DevicePrefix refused = DevicePrefix::Any);
    /// Whether the name begins with such a prefix.
    static bool beginsWithPrefix(llvm::StringRef name, DevicePrefix prefix);
    /// Whether a device can hold a file of this name: its last part is at most `Runtime::MAX_NAME_LENGTH`
    /// long. A file whose name does not fit cannot be there.
    bool fitsDevice() const;
    /// Joined by one dot, however many `extension` begins with.
    Path appendExtension(llvm::StringRef extension) const
    {
        return Path(text_ + '.' + extension.ltrim('.').str());
    }
    char const* c_str() const { return text_.c_str(); }

private:
    std::string text_;
};

/// 0 when the file exists; else why it cannot be seen, which is `NO_SUCH_FILE` only if it is not there.
Status lookUp(Device const& device, Path const& path);
/// 0 for a directory and on failure.
std::uint32_t fileSize(Device const& device, Path const& path);
Status remove(Device const& device, Path const& path);
Status rename(Device const& device, Path const& from, Path const& to);

inline constexpr Status NO_SUCH_FILE = Status::fromRuntime(Runtime::FILE_NOT_FOUND);

} // namespace kora::Filesystem
