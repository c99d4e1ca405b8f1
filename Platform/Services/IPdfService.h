#pragma once

#include "Platform/Model/IService.h"
#include "Platform/Services/Streams.h"
#include "Platform/Status.h"

#include <cstdint>

namespace kora {
namespace Pdf {

/// The first four members take the values of the recorder's format enumerations.
struct DocumentOptions {
    std::int32_t font = 0;
    std::int32_t pageFormat = 0;
    std::int32_t pageMargin = 0;
    std::int32_t pageDirection = 0;
    std::int32_t reserved[7] = {};
};

struct TableDescription {
    float const* columnWidths; ///< Relative to each other.
    std::uint32_t columnCount;
    float frameWidth;
    float gridWidth;
    std::uint32_t titleRows; ///< The leading rows that stand on every page.
    std::uint32_t padding;
};

struct ImageDescription {
    std::uint8_t source = 0;
    std::uint32_t length = 0;
    char const* name = nullptr;
};

enum class TextStyle : std::int32_t {
    Title = 2,
    Normal = 5,
};

enum class Alignment : std::int32_t {
    Right = 1,
};

/// A document being composed by one context. It copies what it is given. Texts are UTF-8.
class DocStream {
public:
    virtual std::int32_t acquire() = 0;
    /// Deletes the document at 0.
    virtual void release() = 0;

    virtual void addText(char const* text, std::uint32_t length) = 0;
    /// A horizontal rule below the current line.
    virtual void addLine(float width) = 0;
    virtual void addImage(ImageDescription const& image, Alignment alignment) = 0;
    virtual void newLine() = 0;
    /// What stands between these two is the header of every page.
    virtual void beginHeader() = 0;
    virtual void endHeader() = 0;
    virtual void beginTable(TableDescription const& table) = 0;
    virtual void nextCell() = 0;
    virtual void endRow() = 0;
    virtual void endTable() = 0;
    virtual void setTextStyle(TextStyle style) = 0;
    virtual void setPasswords(char const* owner, char const* user, std::int32_t permissions) = 0;
    /// Ends what is still open and writes the document. Reports any failure since its creation. Does
    /// not flush the stream.
    virtual Status save(Storage::IOutStream& stream) = 0;

protected:
    virtual ~DocStream() = default;
};

} // namespace Pdf

/// Has no identifier of its own: whatever service bears the name is taken for it.
class IPdfService : public IService {
public:
    static constexpr char const* NAME = "kora.Pdf";

    /// Null on failure.
    virtual Pelon::Pointer<Pdf::DocStream> createDocument(Pdf::DocumentOptions const& options,
                                                          std::uint32_t reserved) = 0;
};

} // namespace kora
