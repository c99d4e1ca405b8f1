#pragma once

#include "Host/Files/Descriptor.h"

#include <cstdint>
#include <filesystem>
#include <memory>

namespace kora::Host {

/// Makes each write whole or void, even when the disk fills up or the process is killed in the middle
/// of it: how to undo the write under way is kept in a record that outlives the process.
///
/// One context at a time may call it.
class WholeWriter {
public:
    /// Undoes the write that the last user of `recordFile` left unfinished. Throws when the record
    /// cannot be kept.
    explicit WholeWriter(std::filesystem::path const& recordFile);

    /// `path` is where `file` lies. The bytes and `date`, the file's new date, land together or not at
    /// all. Answers false when the file is as it was before.
    bool write(Descriptor const& file, std::filesystem::path const& path, std::uint32_t offset,
               void const* source, std::uint32_t length, timespec const& date);

private:
    struct Intent;

    Intent& intent_() const;
    void undo_(Descriptor const& file) const;

    Descriptor record_; ///< The intent, then the bytes that the write covers.
    std::shared_ptr<std::byte> mapped_;
};

} // namespace kora::Host
