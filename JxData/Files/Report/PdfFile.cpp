#include "JxData/Files/Report/PdfFile.h"

#include "JxCmp/Log/Log.h"
#include "JxData/Files/Report/CreatePdf.h"
#include "JxData/StatusWords.h"

#include <algorithm>
#include <new>

namespace kora::KrData {
namespace {

/// More bytes than this do not wait for a report, however large a file may be.
constexpr std::uint64_t ENCRYPTION_LIMIT = 100000;
constexpr std::uint64_t BYTES_PER_SIZE_UNIT = 1000;
/// A report takes no further intermediate file once it has so much text, unless it is the last one allowed.
constexpr std::size_t REPORT_TEXT_SIZE = 200000;

} // namespace

void PdfFile::prepare(std::string const& text, std::string const& header, std::string const& descriptions)
{
    source_.prepare(text, header, descriptions);
    header_ = header;
    descriptions_ = descriptions;
}

void PdfFile::reset(bool ring)
{
    source_.reset(ring);
    FileCreator::reset(ring);
}

Status PdfFile::writeReport(llvm::StringRef rows, Storage::IOutStream& file) const
{
    return createPdf({header_, descriptions_, rows}, config_, file);
}

Status PdfFile::attempt(llvm::function_ref<Status()> conversion) const
{
    Status status;
    try {
        status = conversion();
    } catch (std::bad_alloc const&) {
        status = REPORT_TEXT_OVERFLOW;
    }
    if (status.isNegative())
        Log::event(status, REPORT_NOT_CREATED, series().info.node()).send();
    return status;
}

Status RecordPdfFile::convert(bool force)
{
    return attempt([&] { return convertWaiting_(force); });
}

Status RecordPdfFile::convertWaiting_(bool force)
{
    std::uint64_t const limit = std::min(config().maxFileSize() * BYTES_PER_SIZE_UNIT, ENCRYPTION_LIMIT);
    auto const isDue = [&] {
        // Forced, it converts even nothing; but an empty report never follows or displaces another.
        return force ? intermediates_.hasWaitingFiles() || getFileNumber() == 0
                     : intermediates_.totalSize() > limit;
    };

    Status status = intermediates_.settle();
    while (!status.isNegative() && isDue())
        status = generate_();
    return status;
}

Status RecordPdfFile::generate_()
{
    if (Status const status = recover(); status.isNegative())
        return status;
    std::string rows;
    Status status = intermediates_.readBack(filesLeft() > 1 ? REPORT_TEXT_SIZE : rows.max_size(), rows);
    if (status.isNegative())
        return status;

    status = writeDraft([&](Storage::IOutStream& file) { return writeReport(rows, file); });
    if (!status.isNegative())
        status = intermediates_.writeReceipt(draft());
    if (!status.isNegative())
        status = publishDraft();
    if (status.isNegative()) {
        if (!intermediates_.settle().isNegative())
            draft().remove();
        return status;
    }
    intermediates_.releaseSources();
    return intermediates_.settle();
}

Status ExportPdfFile::convert()
{
    return attempt([this] {
        std::string content;
        if (Status const status = exports_.currentFile().read(content); status.isNegative())
            return status;
        llvm::StringRef const rows = llvm::StringRef(content).substr(headerLength());
        Status const status = create([&](Storage::IOutStream& file) { return writeReport(rows, file); });
        return status.isNegative() ? status : exports_.currentFile().remove();
    });
}

} // namespace kora::KrData
