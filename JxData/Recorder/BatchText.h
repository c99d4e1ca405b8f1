#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kora::KrData {

/// The text of the batch being saved. It is kept from save to save, and is given more room only while
/// enough of the controller's memory stays free. Only idle time uses it.
class BatchText {
public:
    /// Empties the text and makes room for the batch. False when memory is short.
    bool reserve(std::uint32_t rows, std::uint32_t rowWidth);
    /// What a batch is cut to when memory is short: the rows of the first batch, but at least one.
    std::uint32_t reservedRows() const { return reservedRows_; }

    std::string& text() { return text_; }
    /// Takes the text as the measure of the next.
    void finish();

private:
    void reserveFirst_(std::uint32_t rows, std::uint32_t rowWidth);
    bool makeRoom_(std::size_t bytes);

    std::string text_;
    std::optional<std::size_t> estimate_; ///< Of the next text, in bytes.
    std::uint32_t reservedRows_ = 1;
};

} // namespace kora::KrData
