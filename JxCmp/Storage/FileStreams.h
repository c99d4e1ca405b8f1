/// The bottom of a stack of streams. The file is the caller's, and is open.
#pragma once

#include "JxCmp/Storage/File.h"
#include "Platform/Services/Streams.h"

namespace kora::Storage {

class OutStreamFile final : public IOutStream {
public:
    explicit OutStreamFile(File& file) : file_(file) {}

    Status write(void const* data, std::uint32_t length) override { return file_.write(data, length); }
    /// Closes the file.
    Status flush() override { return file_.close(); }

private:
    File& file_;
};

/// Delivers the whole file as one piece, or answers why the file could not give it.
class InStreamFile final : public IInStream {
public:
    explicit InStreamFile(File& file) : file_(file) {}

    Status read(void const** data, std::uint32_t* length) override;

private:
    File& file_;
    Status answer_; ///< Of every later read: the end, or the failure.
};

} // namespace kora::Storage
