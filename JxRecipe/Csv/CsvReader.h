#pragma once

#include "JxRecipe/Csv/CsvOptions.h"
#include "Platform/Status.h"

#include <llvm/ADT/StringRef.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kora::KrRecipe {

inline constexpr Status CELL_NOT_INT32{0x8090089BU};
inline constexpr Status CELL_NOT_UINT32{0x8090089CU};
inline constexpr Status CELL_NOT_BOOLEAN{0x8090089DU};
inline constexpr Status CELL_NOT_FLOAT{0x8090089EU};

class ICsvValidationListener {
public:
    virtual ~ICsvValidationListener() = default;
    /// A cell did not convert. Lines count from 1, columns from 0.
    virtual void onError(std::uint32_t line, std::uint32_t column, Status status, char const* text) = 0;
};

/// Splits a text into rows and cells, and converts cells. Any text can be split: only CR LF ends a row,
/// and outside quotes a lone CR or LF is dropped.
class CsvReader {
public:
    /// Where a row starts.
    struct Position {
        std::size_t offset = 0;
        std::uint32_t line = 1;
    };

    /// `text` outlives the reader. `listener` may be null.
    CsvReader(llvm::StringRef text, CsvOptions options, ICsvValidationListener* listener)
        : text_(text), options_(options), listener_(listener)
    {
    }

    /// False when there is no further row.
    bool nextRow();
    /// Of the next row.
    Position position() const { return next_; }
    void seek(Position position) { next_ = position; }

    std::size_t columnCount() const { return cells_.size(); }
    /// The text ended inside a quoted cell of this row, so that its last cell is not whole: the text was
    /// cut short, or holds a quote mark that nothing closes.
    bool isCut() const { return cut_; }

    // `index` is below `columnCount()`. A cell ends at its first zero byte, such as the fill that a
    // decryption leaves. A failed conversion tells the listener and leaves `value` alone.

    /// Valid until the next row.
    char const* readUtf8(std::uint32_t index) const { return &row_[cells_[index].offset]; }
    Status readInt32(std::uint32_t index, std::int32_t& value) const;
    /// A negative number counts down from 2 to the power of 32.
    Status readUInt32(std::uint32_t index, std::uint32_t& value) const;
    Status readBoolean(std::uint32_t index, bool& value) const;
    Status readFloat64(std::uint32_t index, double& value) const;

private:
    void beginCell_() { cells_.push_back({row_.size(), next_.line}); }
    void scanPlain_();
    void scanQuoted_();
    Status fail_(std::uint32_t index, Status status) const;

    llvm::StringRef const text_;
    CsvOptions const options_;
    ICsvValidationListener* const listener_;
    Position next_;
    std::string row_;             ///< The cells, with a zero after each.
    std::vector<Position> cells_; ///< Their offsets in `row_`.
    bool cut_ = false;
};

} // namespace kora::KrRecipe
