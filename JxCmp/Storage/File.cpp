/*
 * Gathers appended bytes in memory and moves them to the device through runtime calls that are
 * waited for. The logical content is the first `length_` bytes on the device followed by
 * `buffer_`, and reads join the two. Opening resets this state, writing extends it and closing
 * flushes the rest. Each write to the device passes through `writeAt_`, which holds on to the
 * first failure, so `close()` still tells it after later writes succeed.
 */
#include "JxCmp/Storage/File.h"

#include "JxCmp/StatusWords.h"

#include <algorithm>
#include <new>

namespace kora {

File::File(std::uint32_t bufferSize) : bufferSize_(bufferSize)
{
    buffer_.reserve(bufferSize);
}

File::File(std::uint32_t bufferSize, char const* name, char const* device) : File(bufferSize)
{
    open(name, device, IfMissing::Create);
}

File::~File()
{
    // The outcome is lost here. A caller that must know whether the last buffered bytes arrived
    // calls `close()` itself.
    close();
}

Status File::open(char const* name, char const* device, IfMissing ifMissing)
{
    if (Status const status = beginOpening_(); status.isNegative())
        return status;

    Runtime::FileOpenBlock call{.device = device, .name = name, .mode = Runtime::OPEN_READ_WRITE};
    status_ = callUntilDone(Runtime::FileOpen, call);
    if (status_.isNegative())
        return ifMissing == IfMissing::Create ? create_(name, device) : status_;
    handle_ = call.handle;
    length_ = call.length;
    return status_;
}

Status File::create(char const* name, char const* device, IfPresent ifPresent)
{
    if (ifPresent == IfPresent::Keep)
        return open(name, device, IfMissing::Create);
    if (Status const status = beginOpening_(); status.isNegative())
        return status;
    remove(name, device); // If a file stays, the creation fails.
    return create_(name, device);
}

Status File::beginOpening_()
{
    // After a failed write `close()` answers negative even when it releases the handle. This
    // opening then stops before the reset below, and a repeated one finds no open file and goes
    // on.
    if (isOpen())
        if (Status const status = close(); status.isNegative())
            return status;
    writeFailure_ = {};
    length_ = 0;
    readOffset_ = 0;
    return {};
}

Status File::create_(char const* name, char const* device)
{
    Runtime::FileCreateBlock call{.device = device, .name = name};
    status_ = callUntilDone(Runtime::FileCreate, call);
    if (!status_.isNegative())
        handle_ = call.handle;
    return status_;
}

Status File::write(void const* data, std::uint32_t length)
{
    if (!isOpen())
        return FILE_NOT_OPEN;
    if (!data)
        return DATA_MISSING;

    // `buffer_` never holds more than `bufferSize_`, so the subtraction cannot wrap. With a size
    // of 100 and 80 bytes buffered, 30 more bytes flush the 80 and are then buffered; 150 bytes
    // also flush first, which keeps the order, and go straight to the device.
    if (length > bufferSize_ - buffered_()) {
        if (Status const status = flush_(); status.isNegative())
            return status;
        if (length > bufferSize_)
            return append_(data, length);
    }
    auto const* const bytes = static_cast<char const*>(data);
    buffer_.insert(buffer_.end(), bytes, bytes + length);
    return {};
}

Status File::writeOffset(void const* data, std::uint32_t offset, std::uint32_t length)
{
    if (!data)
        return DATA_MISSING;
    return length == 0 ? Status{} : writeAt_(data, offset, length);
}

Status File::writeAt_(void const* data, std::uint32_t offset, std::uint32_t length)
{
    Runtime::FileWriteBlock call{.handle = handle_, .offset = offset, .source = data, .length = length};
    status_ = callUntilDone(Runtime::FileWrite, call);
    if (!writeFailure_.isNegative())
        writeFailure_ = status_;
    return status_;
}

Status File::append_(void const* data, std::uint32_t length)
{
    Status const status = writeAt_(data, length_, length);
    if (!status.isNegative())
        length_ += length;
    return status;
}

Status File::flush_()
{
    if (buffer_.empty())
        return {};
    Status const status = append_(buffer_.data(), buffered_());
    // `length_` has grown by what the buffer gives up, so `size()` stays the same. After a failure
    // the bytes stay for the next flush.
    if (!status.isNegative())
        buffer_.clear();
    return status;
}

Status File::read(void* destination, std::uint32_t length)
{
    // The inner minimum keeps the subtraction from wrapping. At size 10 and offset 8, a request
    // for 5 bytes becomes 2.
    length = std::min(length, size() - std::min(readOffset_, size()));
    Status const status = readAt_(static_cast<char*>(destination), readOffset_, length);
    if (!status.isNegative())
        readOffset_ += length;
    return status;
}

Status File::readAt_(char* destination, std::uint32_t offset, std::uint32_t length)
{
    if (!isOpen())
        return FILE_NOT_OPEN;

    // With 100 bytes on the device and 20 buffered, 25 bytes from offset 90 are 10 from the file
    // and 15 from buffer index 90 + 10 - 100 = 0. The caller keeps the range within `size()`.
    std::uint32_t const fromFile = offset < length_ ? std::min(length, length_ - offset) : 0;
    if (fromFile > 0) {
        Runtime::FileReadBlock call{
            .handle = handle_, .offset = offset, .destination = destination, .length = fromFile};
        if (Status const status = callUntilDone(Runtime::FileRead, call); status.isNegative())
            return status;
    }
    if (length > fromFile)
        std::copy_n(buffer_.begin() + (offset + fromFile - length_), length - fromFile,
                    destination + fromFile);
    return {};
}

Status File::close()
{
    if (!isOpen())
        return writeFailure_.isNegative() ? writeFailure_ : FILE_NOT_OPEN;

    // The result can be ignored because `writeAt_` has noted a failure for `outcome_()`. The
    // buffer is emptied either way, or its bytes would end up in the next file opened.
    flush_();
    buffer_.clear();
    Runtime::FileCloseBlock call{.handle = handle_};
    Status const closed = callUntilDone(Runtime::FileClose, call);
    // A failed closing keeps the handle, so the file still counts as open and `close()` can be
    // tried again.
    if (!closed.isNegative())
        handle_ = 0;
    else if (!status_.isNegative())
        status_ = closed;
    return outcome_();
}

Status File::remove(char const* name, char const* device)
{
    Runtime::FileDeleteBlock call{.device = device, .name = name};
    return status_ = callUntilDone(Runtime::FileDelete, call);
}

char const* File::content()
{
    if (size() == 0)
        return nullptr;
    // The block is reused while it is large enough, and freed before a larger one is allocated, so
    // the heap need not hold both.
    if (size() > contentCapacity_) {
        content_.reset();
        content_ = allocate_(size());
        contentCapacity_ = content_ ? size() : 0;
    }
    return content_ && readWhole_(content_.get()) ? content_.get() : nullptr;
}

std::unique_ptr<char[]> File::contentOwn()
{
    std::unique_ptr<char[]> content = size() > 0 ? allocate_(size()) : nullptr;
    return content && readWhole_(content.get()) ? std::move(content) : nullptr;
}

bool File::readWhole_(char* destination)
{
    Status const status = readAt_(destination, 0, size());
    if (status.isNegative())
        status_ = status;
    return !status.isNegative();
}

std::unique_ptr<char[]> File::allocate_(std::uint32_t size)
{
    // Anyone can put a file on the device that is larger than the heap.
    std::unique_ptr<char[]> memory(new (std::nothrow) char[size]);
    if (!memory)
        status_ = OUT_OF_MEMORY;
    return memory;
}

} // namespace kora
