/*
 * Turns names into paths below one directory and decides for each file call whether it goes ahead.
 * Tests arm faults through the public methods; `FileSystem` passes each call through `admit_`,
 * which counts it and then applies the armed faults in a fixed order. One mutex guards the faults
 * and counters, so they can be set while calls run.
 */
#include "Host/Files/Device.h"

#include <algorithm>
#include <string>

namespace kora::Host {

Device::Device(std::filesystem::path directory) : directory_(std::move(directory)) {}

std::optional<std::filesystem::path> Device::resolve(std::string_view name) const
{
    std::string text(name);
    std::replace(text.begin(), text.end(), '\\', '/');
    // Split only after the backslashes are replaced, so `..` is found behind either slash. It is
    // compared with whole parts: `a..b` passes.
    std::filesystem::path const relative = text;
    if (relative.is_absolute() || text.find('\0') != std::string::npos ||
        std::find(relative.begin(), relative.end(), "..") != relative.end())
        return std::nullopt;
    if (std::any_of(relative.begin(), relative.end(), [](std::filesystem::path const& part) {
            return part.native().size() > Runtime::MAX_NAME_LENGTH;
        }))
        return std::nullopt;
    // Normalizing gives `a/./b` and `a/b` the same path, which the path comparison in a rename
    // relies on.
    return (directory_ / relative).lexically_normal();
}

void Device::failWritesAfter(std::uint64_t bytes)
{
    std::lock_guard lock(mutex_);
    room_ = bytes;
}

void Device::failCall(std::uint64_t number, FileCall kind)
{
    std::lock_guard lock(mutex_);
    fault_ = Fault{kind, number - 1, 1, DEVICE_FAILED};
}

void Device::answerBusy(std::uint64_t number, FileCall kind, std::uint32_t times)
{
    std::lock_guard lock(mutex_);
    fault_ = Fault{kind, number - 1, times, Runtime::STILL_BUSY};
}

void Device::vanish(std::uint64_t afterCalls)
{
    std::lock_guard lock(mutex_);
    callsUntilGone_ = afterCalls;
}

void Device::repair()
{
    std::lock_guard lock(mutex_);
    callsUntilGone_.reset();
    room_.reset();
    fault_.reset();
}

bool Device::isPresent() const
{
    std::lock_guard lock(mutex_);
    // An empty optional differs from 0, so a device with no `vanish` armed is present, as is one
    // with calls left.
    return callsUntilGone_ != 0U;
}

bool Device::isFaultPending() const
{
    std::lock_guard lock(mutex_);
    return fault_ && fault_->times > 0;
}

std::uint64_t Device::calls(FileCall kind) const
{
    std::lock_guard lock(mutex_);
    return calls_[static_cast<std::size_t>(kind)];
}

std::size_t Device::openHandles() const
{
    std::lock_guard lock(mutex_);
    return openHandles_;
}

Runtime::Answer Device::admit_(FileCall kind, std::uint32_t bytesToWrite)
{
    std::lock_guard lock(mutex_);
    ++calls_[static_cast<std::size_t>(kind)];
    ++calls_[static_cast<std::size_t>(FileCall::Any)];

    if (fault_ && fault_->times > 0 && (fault_->kind == kind || fault_->kind == FileCall::Any)) {
        // With `failCall(3)`, `callsBefore` is 2: two matching calls count it down and the third
        // gets the answer. That call returns here, using up neither `callsUntilGone_` nor `room_`.
        if (fault_->callsBefore == 0) {
            --fault_->times;
            return fault_->answer;
        }
        --fault_->callsBefore;
    }
    if (callsUntilGone_ == 0U && kind != FileCall::Close)
        return Runtime::DEVICE_UNKNOWN;
    if (callsUntilGone_ > 0U)
        --*callsUntilGone_;
    if (room_) {
        // With room for 100, a write of 60 leaves 40; one of 50 then fails and sets the room to 0,
        // so a later write of 10 fails too. Other calls bring 0 bytes and fit.
        bool const fits = bytesToWrite <= *room_;
        room_ = fits ? *room_ - bytesToWrite : 0;
        if (!fits)
            return DEVICE_FULL;
    }
    return Runtime::DONE;
}

void Device::countHandles_(int change)
{
    std::lock_guard lock(mutex_);
    openHandles_ += change;
}

} // namespace kora::Host
