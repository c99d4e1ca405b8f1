#include "Host/Services/Pdf/Document.h"

#include "Host/Runtime/Text.h"
#include "Host/Services/Pdf/Picture.h"
#include "Host/Services/Pdf/Printer.h"

#include <algorithm>
#include <memory>
#include <random>
#include <utility>

namespace kora::Host::Printing {
namespace {

constexpr HPDF_UINT KEY_BYTES = 16;
constexpr std::size_t PASSWORD_LENGTH = 32;
/// The bits of the permissions that the format wants set.
constexpr HPDF_UINT RESERVED_PERMISSIONS = 0xFFFFFFC0;
constexpr HPDF_UINT ALL_PERMISSIONS =
    HPDF_ENABLE_PRINT | HPDF_ENABLE_EDIT_ALL | HPDF_ENABLE_COPY | HPDF_ENABLE_EDIT;
constexpr HPDF_UINT32 PIECE_SIZE = 32768;

bool isEmpty(Cell const& cell)
{
    return cell.paragraphs.empty() && cell.pictures.empty();
}

std::string randomPassword()
{
    std::random_device source;
    std::uniform_int_distribution<int> printable('!', '~');
    std::string password(PASSWORD_LENGTH, ' ');
    std::generate(password.begin(), password.end(), [&] { return static_cast<char>(printable(source)); });
    return password;
}

/// libharu insists on an owner password that differs from the user's. One that nobody knows serves then.
void protect(HPDF_Doc document, std::string const& owner, std::string const& user, HPDF_UINT permissions)
{
    bool const hasOwner = !owner.empty() && owner != user;
    HPDF_SetPassword(document, (hasOwner ? owner : randomPassword()).c_str(), user.c_str());
    HPDF_SetPermission(document, RESERVED_PERMISSIONS | (hasOwner ? permissions : ALL_PERMISSIONS));
    HPDF_SetEncryptionMode(document, HPDF_ENCRYPT_R3, KEY_BYTES);
}

Status copySaved(HPDF_Doc document, Storage::IOutStream& stream)
{
    std::vector<HPDF_BYTE> piece(PIECE_SIZE);
    HPDF_ResetStream(document);
    for (HPDF_UINT32 left = HPDF_GetStreamSize(document); left > 0;) {
        HPDF_UINT32 length = std::min(left, PIECE_SIZE);
        HPDF_ReadFromStream(document, piece.data(), &length);
        if (length == 0)
            return Document::NOT_RENDERED;
        if (Status const status = stream.write(piece.data(), length); status.isNegative())
            return status;
        left -= length;
    }
    return {};
}

} // namespace

Paragraph& Document::paragraph_()
{
    return cell_.paragraphs.empty() ? cell_.paragraphs.emplace_back() : cell_.paragraphs.back();
}

void Document::addText(char const* text, std::uint32_t length)
{
    for (char const character : std::string_view(text, length)) {
        if (character == '\n') {
            newLine();
        } else if (character != '\r') {
            paragraph_().text += character;
            paragraph_().style = style_;
        }
    }
}

void Document::addImage(Pdf::ImageDescription const& image, Pdf::Alignment /*alignment*/)
{
    if (auto picture = loadPicture(std::string(orEmpty(image.name)), files_))
        cell_.pictures.push_back(std::move(*picture));
}

void Document::newLine()
{
    paragraph_();
    cell_.paragraphs.emplace_back();
}

void Document::beginTable(Pdf::TableDescription const& table)
{
    endTable();
    if (table.columnCount > 0)
        table_.weights.assign(table.columnWidths, table.columnWidths + table.columnCount);
    table_.frameWidth = table.frameWidth;
    table_.gridWidth = table.gridWidth;
    table_.titleRows = table.titleRows;
    table_.padding = static_cast<float>(table.padding);
}

void Document::nextCell()
{
    while (!cell_.paragraphs.empty() && cell_.paragraphs.back().isBlank())
        cell_.paragraphs.pop_back();
    row_.push_back(std::exchange(cell_, {}));
}

void Document::endRow()
{
    nextCell();
    while (!row_.empty() && isEmpty(row_.back()))
        row_.pop_back();
    if (row_.size() > table_.weights.size())
        table_.weights.resize(row_.size(), table_.weights.back());
    table_.rows.push_back(std::exchange(row_, {}));
}

void Document::endTable()
{
    endRow();
    if (table_.rows.back().empty())
        table_.rows.pop_back();
    if (Table table = std::exchange(table_, {}); !table.rows.empty())
        section_->push_back(std::move(table));
}

void Document::turnTo_(std::vector<Table>& section)
{
    endTable();
    section_ = &section;
}

void Document::setPasswords(char const* owner, char const* user, std::int32_t permissions)
{
    ownerPassword_ = orEmpty(owner);
    userPassword_ = orEmpty(user);
    permissions_ = permissions;
}

Status Document::save(Storage::IOutStream& stream)
{
    endTable();

    bool failed = false;
    auto const onError = [](HPDF_STATUS, HPDF_STATUS, void* flag) { *static_cast<bool*>(flag) = true; };
    std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, decltype(&HPDF_Free)> const document(
        HPDF_New(onError, &failed), HPDF_Free);
    if (!document)
        return NOT_RENDERED;

    HPDF_SetCompressionMode(document.get(), HPDF_COMP_ALL);
    if (!ownerPassword_.empty() || !userPassword_.empty())
        protect(document.get(), ownerPassword_, userPassword_, permissions_);
    print(content_, options_, document.get());
    if (failed || HPDF_SaveToStream(document.get()) != HPDF_OK)
        return NOT_RENDERED;
    return copySaved(document.get(), stream);
}

} // namespace kora::Host::Printing
