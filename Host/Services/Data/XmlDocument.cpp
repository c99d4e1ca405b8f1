/*
 * Holds an XML tree and moves it as UTF-8 text to and from files and streams. Both ways in collect
 * the whole content first and then call `parse_`, so a failed transfer leaves the former document
 * as it was. Both ways out build the text first and note its size. The single cursor points into
 * the tree and has to be reset whenever the tree is replaced.
 */
#include "Host/Services/Data/XmlDocument.h"

#include "Platform/Runtime/Files.h"

#include <sstream>

namespace kora::Host {
namespace {

using namespace Runtime;

/// Closes the file, and answers the first failure.
Status closeAfter(Status transfer, Handle handle)
{
    FileCloseBlock close{.handle = handle};
    Status const closed = callUntilDone(FileClose, close);
    if (closed.isNegative())
        callUntilDone(FileClose, close); // It is still open, and nobody else knows the handle.
    // A failed transfer takes precedence over a failed close.
    return transfer.isNegative() ? transfer : closed;
}

} // namespace

std::string XmlDocument::text() const
{
    std::ostringstream stream;
    // Printing starts at the root element, which does not include a declaration, so it is written
    // here.
    stream << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    document_.document_element().print(stream, "  ", pugi::format_default, pugi::encoding_utf8);
    return std::move(stream).str();
}

Status XmlDocument::initialise()
{
    clear_();
    return {};
}

Status XmlDocument::loadFile(char const* file, char const* device)
{
    FileOpenBlock open{.device = device, .name = file, .mode = OPEN_READ_WRITE};
    if (Status const status = callUntilDone(FileOpen, open); status.isNegative())
        return status;
    std::string content(open.length, '\0');
    FileReadBlock transfer{.handle = open.handle, .destination = content.data(), .length = open.length};
    // The file is closed whether or not the read succeeded, and parsing begins only after that.
    Status const status = closeAfter(callUntilDone(FileRead, transfer), open.handle);
    return status.isNegative() ? status : parse_(std::move(content));
}

Status XmlDocument::read(Storage::IInStream& stream)
{
    std::string content;
    void const* piece = nullptr;
    std::uint32_t length = 0;
    Status status;
    // Status 0 delivers a piece. Any other status ends the loop, and one that is not negative
    // counts as the regular end.
    while ((status = stream.read(&piece, &length)).isZero())
        content += std::string_view(static_cast<char const*>(piece), length);
    return status.isNegative() ? status : parse_(std::move(content));
}

Status XmlDocument::saveFile(char const* file, char const* device)
{
    std::string const content = text();
    // Set before the file is touched, so `size()` tells the length of the text even if saving
    // fails.
    size_ = static_cast<std::uint32_t>(content.size());

    FileDeleteBlock remove{.device = device, .name = file};
    callUntilDone(FileDelete, remove); // If a file stays, the creation fails.
    FileCreateBlock create{.device = device, .name = file};
    if (Status const status = callUntilDone(FileCreate, create); status.isNegative())
        return status;
    FileWriteBlock transfer{.handle = create.handle, .source = content.data(), .length = size_};
    return closeAfter(callUntilDone(FileWrite, transfer), create.handle);
}

Status XmlDocument::write(Storage::IOutStream& stream)
{
    std::string const content = text();
    size_ = static_cast<std::uint32_t>(content.size());
    return stream.write(content.data(), size_);
}

IDataCursor* XmlDocument::cursor(IDataValidator* validator)
{
    // All callers share one cursor: a further call moves it back to the root and replaces the
    // validator.
    cursor_.reset(document_.document_element(), validator);
    return &cursor_;
}

void XmlDocument::clear_()
{
    document_.reset();
    // The old nodes went with `reset()`, so the cursor must get the new root at once.
    cursor_.reset(document_.append_child("Data"), nullptr);
    parseFailure_ = {};
}

Status XmlDocument::parse_(std::string text)
{
    size_ = static_cast<std::uint32_t>(text.size());
    // pugixml parses in place and its nodes point into this buffer, so it must stay unchanged for
    // as long as the tree is in use.
    parsed_ = std::move(text);
    // Zero bytes at the end are not parsed, though `size_` counts them. A content of nothing but
    // zeros gives `npos + 1`, which is 0.
    std::size_t const length = parsed_.find_last_not_of('\0') + 1;
    if (!document_.load_buffer_inplace(parsed_.data(), length, pugi::parse_default, pugi::encoding_utf8)) {
        clear_();
        // Has to follow `clear_()`, which resets the failure. The document is then empty but
        // usable.
        return parseFailure_ = NOT_WELL_FORMED;
    }
    cursor(nullptr);
    return parseFailure_ = {};
}

} // namespace kora::Host
