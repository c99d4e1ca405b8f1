#pragma once

#include "JxCmp/Storage/Draft.h"
#include "JxCmp/Storage/Filesystem.h"
#include "Platform/Services/Streams.h"

#include <limits>
#include <string>

namespace kora::KrData {

using Filesystem::NO_SUCH_FILE;

/// A file, known by its device too: a recorder's device may change while its files live on.
///
/// Each operation waits while the runtime is busy, and leaves nothing open.
struct DeviceFile {
    using Content = Storage::Draft::Content;

    /// 0 when the file exists; `NO_SUCH_FILE` only if it does not.
    Status lookUp() const;
    /// Reads the file, or its first `limit` bytes.
    Status read(std::string& content, std::uint32_t limit = std::numeric_limits<std::uint32_t>::max()) const;
    /// Makes the file anew, and tells its size.
    Status write(Content content, std::uint32_t& size) const { return asDraft().write(content, size); }
    /// Refuses a name that exists.
    Status renameTo(std::string const& newName) const;
    /// A missing file counts as removed.
    Status remove() const;

    /// The file as a draft, to be written and then renamed.
    Storage::Draft asDraft() const { return {Filesystem::Device(device), Filesystem::Path(name)}; }

    friend bool operator==(DeviceFile const&, DeviceFile const&) = default;

    std::string device;
    std::string name;
};

inline Status writeText(Storage::IOutStream& stream, llvm::StringRef text)
{
    return stream.write(text.data(), static_cast<std::uint32_t>(text.size()));
}

} // namespace kora::KrData
