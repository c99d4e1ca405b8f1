#pragma once

#include "Host/Files/FileSystem.h"
#include "Host/Services/Counted.h"
#include "Host/Services/Pdf/Content.h"

namespace kora::Host::Printing {

/// Gathers a document's content, and has libharu make a PDF file of it when it is saved.
///
/// A cell beyond the last column widens its table, unless it is empty. Tables do not nest. A picture
/// that `loadPicture` does not give is left out.
class Document final : public Counted<Pdf::DocStream> {
public:
    static constexpr Status NOT_RENDERED{0xC0902790U};

    Document(Pdf::DocumentOptions const& options, FileSystem& files) : options_(options), files_(files) {}

    void addText(char const* text, std::uint32_t length) override;
    void addLine(float width) override { paragraph_().ruleWidth = width; }
    void addImage(Pdf::ImageDescription const& image, Pdf::Alignment alignment) override;
    void newLine() override;
    void beginHeader() override { turnTo_(content_.header); }
    void endHeader() override { turnTo_(content_.body); }
    void beginTable(Pdf::TableDescription const& table) override;
    void nextCell() override;
    void endRow() override;
    void endTable() override;
    void setTextStyle(Pdf::TextStyle style) override { style_ = style; }
    /// The cipher has 128 bits. Without an owner password of its own, the user password gives all rights.
    void setPasswords(char const* owner, char const* user, std::int32_t permissions) override;
    Status save(Storage::IOutStream& stream) override;

private:
    Paragraph& paragraph_();
    void turnTo_(std::vector<Table>& section);

    Pdf::DocumentOptions options_;
    FileSystem& files_;
    std::string ownerPassword_;
    std::string userPassword_;
    std::int32_t permissions_ = 0;
    Content content_;

    // What is being composed.
    std::vector<Table>* section_ = &content_.body;
    Table table_;
    Row row_;
    Cell cell_;
    Pdf::TextStyle style_ = Pdf::TextStyle::Normal;
};

} // namespace kora::Host::Printing
