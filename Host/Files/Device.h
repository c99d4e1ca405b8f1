#pragma once

#include "Platform/Runtime/Files.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string_view>

namespace kora::Host {

// The host's own answers, beside those of Platform/Runtime/Files.h.
inline constexpr Runtime::Answer INVALID_NAME = 20700;
inline constexpr Runtime::Answer INVALID_HANDLE = 20701;
inline constexpr Runtime::Answer FILE_EXISTS = 20705;
inline constexpr Runtime::Answer DEVICE_FULL = 20710;
inline constexpr Runtime::Answer DEVICE_EXISTS = 20730;
inline constexpr Runtime::Answer DEVICE_FAILED = 20799;

/// The runtime's file functions, as faults and counters tell them apart.
enum class FileCall {
    Open,
    Create,
    Read,
    Write,
    Close, ///< Of a file or a directory.
    Delete,
    Rename,
    Info,      ///< Of a file or a device.
    Directory, ///< Opening, reading, creating or deleting one.
    Any,
};

/// A file device: a real directory that can fail on demand. Any context may call it.
class Device {
public:
    explicit Device(std::filesystem::path directory);

    std::filesystem::path const& directory() const { return directory_; }

    /// Where a name on the device lies; nothing for a name that would leave it, or with a part longer than
    /// `Runtime::MAX_NAME_LENGTH`. Either slash separates.
    std::optional<std::filesystem::path> resolve(std::string_view name) const;

    // Faults. Calls are numbered from 1, starting with the next one of the kind.

    /// The write that would exceed `bytes` more answers `DEVICE_FULL`, and so does every later one.
    void failWritesAfter(std::uint64_t bytes);
    /// That call has no effect and answers `DEVICE_FAILED`.
    void failCall(std::uint64_t number, FileCall kind = FileCall::Any);
    /// That call and the `times` - 1 after it have no effect and answer "busy".
    void answerBusy(std::uint64_t number, FileCall kind = FileCall::Any, std::uint32_t times = 1);
    /// Every call answers `DEVICE_UNKNOWN`, except that what is open can still be closed. So many
    /// calls are still carried out before that.
    void vanish(std::uint64_t afterCalls = 0);
    /// Ends all faults, and brings a vanished device back.
    void repair();

    bool isPresent() const;
    /// The call named to `failCall` or `answerBusy` is still to come.
    bool isFaultPending() const;
    std::uint64_t calls(FileCall kind = FileCall::Any) const;
    std::size_t openHandles() const;

private:
    friend class FileSystem;

    struct Fault {
        FileCall kind;
        std::uint64_t callsBefore;
        std::uint32_t times;
        Runtime::Answer answer;
    };

    /// Counts a call, and answers `DONE` when it is to be carried out.
    Runtime::Answer admit_(FileCall kind, std::uint32_t bytesToWrite = 0);
    void countHandles_(int change);

    std::filesystem::path const directory_;

    mutable std::mutex mutex_;
    std::optional<std::uint64_t> callsUntilGone_;
    std::optional<std::uint64_t> room_;
    std::optional<Fault> fault_;
    std::array<std::uint64_t, static_cast<std::size_t>(FileCall::Any) + 1> calls_{};
    std::size_t openHandles_ = 0;
};

} // namespace kora::Host
