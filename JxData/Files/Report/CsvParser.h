#pragma once

#include <llvm/ADT/StringRef.h>

#include <optional>
#include <string>

namespace kora::KrData {

/// Splits a text into the pieces that a delimiter ends. Copies neither. An empty delimiter ends nothing.
///
/// With `Quotes::Read`, a piece may stand in quote marks, as in CSV: it is then what stands between them,
/// with each doubled quote mark read as one, and the delimiter follows the closing one. Such a piece is
/// copied, and stays valid until the next call. A quote mark that opens no such piece is text like any
/// other, so a text without quoted pieces reads the same either way.
class CsvParser {
public:
    enum class Quotes {
        Plain,
        Read,
    };

    /// Whether pieces between such delimiters can be quoted: not when it is empty or holds a quote mark.
    static bool canQuote(llvm::StringRef delimiter) { return !delimiter.empty() && !delimiter.contains('"'); }

    CsvParser(llvm::StringRef text, llvm::StringRef delimiter, Quotes quotes = Quotes::Plain)
        : rest_(text), delimiter_(delimiter), readsQuotes_(quotes == Quotes::Read && canQuote(delimiter))
    {
    }

    std::optional<llvm::StringRef> next()
    {
        if (readsQuotes_ && rest_.startswith("\""))
            if (auto const piece = nextQuoted_())
                return piece;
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
    std::optional<llvm::StringRef> nextQuoted_()
    {
        unquoted_.clear();
        for (std::size_t from = 1;;) {
            std::size_t const quote = rest_.find('"', from);
            if (quote == llvm::StringRef::npos)
                return std::nullopt;
            llvm::StringRef const text = rest_.slice(from, quote);
            unquoted_.append(text.data(), text.size());
            llvm::StringRef after = rest_.drop_front(quote + 1);
            if (after.consume_front("\"")) {
                unquoted_ += '"';
                from = quote + 2;
            } else if (after.consume_front(delimiter_)) {
                rest_ = after;
                return llvm::StringRef(unquoted_);
            } else {
                return std::nullopt;
            }
        }
    }

    llvm::StringRef rest_;
    llvm::StringRef delimiter_;
    bool readsQuotes_;
    std::string unquoted_;
};

} // namespace kora::KrData
