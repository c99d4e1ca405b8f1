#pragma once

#include <llvm/ADT/StringRef.h>

#include <optional>

namespace kora::KrData {

/// Splits a text into the pieces that a delimiter ends. Copies neither. An empty delimiter ends nothing.
class CsvParser {
public:
    CsvParser(llvm::StringRef text, llvm::StringRef delimiter) : rest_(text), delimiter_(delimiter) {}

    std::optional<llvm::StringRef> next()
    {
        std::size_t const end = delimiter_.empty() ? llvm::StringRef::npos : rest_.find(delimiter_);
        if (end == llvm::StringRef::npos)
            return std::nullopt;
        llvm::StringRef const piece = rest_.take_front(end);
        rest_ = rest_.drop_front(end + delimiter_.size());
        return piece;
    }

    /// What follows the last piece taken.
    llvm::StringRef rest() const { return rest_; }

private:
    llvm::StringRef rest_;
    llvm::StringRef delimiter_;
};

} // namespace kora::KrData
