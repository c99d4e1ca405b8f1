#pragma once

#include "Platform/Status.h"

#include <cstdint>
#include <string>

namespace kora::KrData {

/// Stores batches of formatted rows in files. `FileConcept` says who may call it.
class IStorageWriter {
public:
    virtual ~IStorageWriter() = default;

    /// Names the next batch, and the header text and description line that a new file begins with.
    /// Touches no file. The three stay the caller's, unchanged until `write` has returned.
    virtual void prepare(std::string const& text, std::string const& header,
                         std::string const& descriptions) = 0;
    /// After a success the batch is stored, once. After a failure none of it is, and the caller offers
    /// the same rows again.
    virtual Status write() = 0;
    /// Whether a finite recording has used up its files. Further batches may then be discarded.
    virtual bool isFull() const = 0;

    /// Begins a new recording, which leaves the files of the last one alone. With `ring` it is never
    /// full, but deletes its oldest file.
    virtual void reset(bool ring) = 0;
    /// After `reset`: goes on with an interrupted recording that had started so many files.
    virtual void setFileNumber(std::uint32_t number) = 0;

    /// How many files the recording has started.
    virtual std::uint32_t getFileNumber() const = 0;
    virtual std::string const& getFileName() const = 0;
    /// In bytes.
    virtual std::uint32_t getFileSize() const = 0;
};

} // namespace kora::KrData
